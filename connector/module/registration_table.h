// The registry rows of the connector class under HKEY_CLASSES_ROOT, as data:
// written forwards to register, their keys deleted backwards to unregister.
// Five keys, six values; every value is REG_SZ text, written as wide text:
// the library's path as the file system names it, the others decoded from
// the code page 932 bytes given here.
#pragma once

struct RegistrationRow {
  const char* key;        // path under HKEY_CLASSES_ROOT
  const char* valueName;  // null: the key's default value
  const char* data;       // null: the library's own full path, known only when registering,
                          // and then always the key's default value
};

const int kRegistrationRowCount = 6;
extern const RegistrationRow kRegistrationRows[kRegistrationRowCount];

// The class's description (see registration_description.h), also the
// version resource's FileDescription.
extern const char kConnectorDescription[];
