/*
 * Keeps a registry in memory as a tree of nodes and runs the registry functions on it. Creating,
 * opening, setting and querying start in BeginKeyCall, which counts the call, applies a planned
 * failure and turns the handle into a node; the function then works on that node or walks a path
 * below it. Handles share ownership of their nodes, so a deleted key lives on, marked as deleted,
 * while a handle still refers to it. The Pal functions plan failures, reset and inspect the same
 * state. That state has no lock, so calls from several threads must not overlap.
 */
#include "pal/registry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "pal/ansi_text.h"
#include "pal/registry_read.h"
#include "pal/test_hooks.h"

namespace {

// Lower-cases a name so that lookups ignore case; the unsigned char parameter keeps bytes above
// 0x7F within the range that tolower accepts.
std::string Folded(const std::string& name) {
  std::string folded = name;
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

struct Value {
  DWORD type;
  std::vector<BYTE> data;
  bool wide = false;  // written through the wide function: REG_SZ data is UTF-16
};

// Rebuilds UTF-16 units from the stored bytes; an odd last byte is dropped, so 5 bytes give 2
// units.
std::u16string WideData(const std::vector<BYTE>& data) {
  std::u16string text(data.size() / sizeof(char16_t), u'\0');
  if (!text.empty()) {
    std::memcpy(&text[0], data.data(), text.size() * sizeof(char16_t));
  }
  return text;
}

// The value's bytes as the ANSI functions read them.
std::vector<BYTE> AnsiBytes(const Value& value) {
  // Only REG_SZ data marked wide is converted; other data comes back byte for byte.
  if (!value.wide || value.type != REG_SZ) {
    return value.data;
  }
  const std::string narrow = AnsiFromWide(WideData(value.data));
  return std::vector<BYTE>(narrow.begin(), narrow.end());
}

// A node owns its children but has no link to its parent, so the shared pointers form no cycle.
struct Node {
  std::string name;                                       // as created
  std::map<std::string, std::shared_ptr<Node>> children;  // by folded name
  std::map<std::string, Value> values;                    // by folded name; "" is the default
  bool deleted = false;
};

struct Registry {
  std::shared_ptr<Node> root = std::make_shared<Node>();
  // Open handles: the handle's number stands in for its address.
  std::map<uintptr_t, std::shared_ptr<Node>> handles;
  // Rises by 4 for each open and is never set back, so the number of a closed handle is not given
  // to another key.
  uintptr_t nextHandle = 0x1000;
  int calls = 0;
  // The absolute value of calls at which to fail, or 0 when no failure is planned.
  int failAt = 0;
  LONG failWith = ERROR_SUCCESS;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Counts one call; true (and the planned error in *error) when this is the
// call that was told to fail.
bool PlannedFailure(LONG* error) {
  Registry& registry = TheRegistry();
  ++registry.calls;
  if (registry.failAt != 0 && registry.calls == registry.failAt) {
    // Cleared so that the plan fires once and later calls run normally.
    registry.failAt = 0;
    *error = registry.failWith;
    return true;
  }
  return false;
}

std::shared_ptr<Node> NodeOf(HKEY key) {
  Registry& registry = TheRegistry();
  // The predefined root needs no entry among the handles, so it can be used without being opened.
  if (key == HKEY_CLASSES_ROOT) {
    return registry.root;
  }
  const auto found = registry.handles.find(reinterpret_cast<uintptr_t>(key));
  return found == registry.handles.end() ? nullptr : found->second;
}

// Begins a call on an open key that must still exist: counts the call, then
// answers its planned failure, ERROR_INVALID_HANDLE for a key that is not
// open, ERROR_KEY_DELETED for one deleted meanwhile, or ERROR_SUCCESS with
// the key's node in *node.
LONG BeginKeyCall(HKEY key, std::shared_ptr<Node>* node) {
  LONG error = ERROR_SUCCESS;
  if (PlannedFailure(&error)) {
    return error;
  }
  *node = NodeOf(key);
  if (*node == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  return (*node)->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

// Splits a backslash-separated path; false if a component is empty.
bool SplitPath(const char* path, std::vector<std::string>* parts) {
  parts->clear();
  std::string part;
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == '\\') {
      // Catches a leading or doubled backslash; the test after the loop catches a trailing one and
      // an empty path.
      if (part.empty()) {
        return false;
      }
      parts->push_back(part);
      part.clear();
    } else {
      part += *c;
    }
  }
  if (part.empty()) {
    return false;
  }
  parts->push_back(part);
  return true;
}

std::shared_ptr<Node> Child(const std::shared_ptr<Node>& parent, const std::string& name) {
  const auto found = parent->children.find(Folded(name));
  return found == parent->children.end() ? nullptr : found->second;
}

// A malformed path and a missing key both give null, so RegOpenKeyExA answers ERROR_FILE_NOT_FOUND
// for either, while RegCreateKeyA splits the path itself and can tell a malformed one apart.
std::shared_ptr<Node> FindPath(std::shared_ptr<Node> node, const char* path) {
  std::vector<std::string> parts;
  if (!SplitPath(path, &parts)) {
    return nullptr;
  }
  for (const std::string& part : parts) {
    node = Child(node, part);
    if (node == nullptr) {
      return nullptr;
    }
  }
  return node;
}

// Gives a new number even for a node that is already open, so each handle has to be closed on its
// own.
HKEY OpenHandle(const std::shared_ptr<Node>& node) {
  Registry& registry = TheRegistry();
  const uintptr_t handle = registry.nextHandle;
  registry.nextHandle += 4;
  registry.handles[handle] = node;
  return reinterpret_cast<HKEY>(handle);
}

// Lists a key before its subkeys, and siblings in the order of their folded names, but spells the
// paths with the names as created.
void CollectKeys(const Node& node, const std::string& prefix, std::vector<std::string>* keys) {
  for (const auto& child : node.children) {
    const std::string path = prefix.empty() ? child.second->name
                                            : prefix + "\\" + child.second->name;
    keys->push_back(path);
    CollectKeys(*child.second, path, keys);
  }
}

}  // namespace

// Each function answers ERROR_OUTOFMEMORY when this layer's own memory runs
// out, as the system's do: an allocation failure never leaves a registry
// call as an exception.

LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) try {
  std::shared_ptr<Node> node;
  const LONG error = BeginKeyCall(key, &node);
  if (error != ERROR_SUCCESS) {
    return error;
  }
  if (result == nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  // A null or empty path leaves the node as it is, and the result is a second handle to the same
  // key.
  if (subKey != nullptr && *subKey != '\0') {
    std::vector<std::string> parts;
    // The whole path is checked before the first node is made, so a malformed path leaves the tree
    // unchanged.
    if (!SplitPath(subKey, &parts)) {
      return ERROR_INVALID_PARAMETER;
    }
    for (const std::string& part : parts) {
      std::shared_ptr<Node> child = Child(node, part);
      if (child == nullptr) {
        child = std::make_shared<Node>();
        child->name = part;
        // Filed under the folded name while the node keeps its first spelling: creating "Foo" and
        // then "FOO" gives one key, listed as "Foo".
        node->children[Folded(part)] = child;
      }
      node = child;
    }
  }
  *result = OpenHandle(node);
  return ERROR_SUCCESS;
} catch (const std::bad_alloc&) {
  return ERROR_OUTOFMEMORY;
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM /*access*/, PHKEY result) try {
  std::shared_ptr<Node> node;
  const LONG error = BeginKeyCall(key, &node);
  if (error != ERROR_SUCCESS) {
    return error;
  }
  if (result == nullptr || options != 0) {
    return ERROR_INVALID_PARAMETER;
  }
  if (subKey != nullptr && *subKey != '\0') {
    node = FindPath(node, subKey);
    if (node == nullptr) {
      return ERROR_FILE_NOT_FOUND;
    }
  }
  *result = OpenHandle(node);
  return ERROR_SUCCESS;
} catch (const std::bad_alloc&) {
  return ERROR_OUTOFMEMORY;
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size) try {
  std::shared_ptr<Node> node;
  const LONG error = BeginKeyCall(key, &node);
  if (error != ERROR_SUCCESS) {
    return error;
  }
  if (reserved != 0 || (data == nullptr && size != 0)) {
    return ERROR_INVALID_PARAMETER;
  }
  // Makes the value if it is missing; a null name and an empty one both mean the default value.
  Value& value = node->values[Folded(valueName == nullptr ? "" : valueName)];
  value.type = type;
  value.data.assign(data, data + size);
  return ERROR_SUCCESS;
} catch (const std::bad_alloc&) {
  return ERROR_OUTOFMEMORY;
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size) try {
  std::u16string name;
  for (LPCWSTR c = valueName; c != nullptr && *c != u'\0'; ++c) {
    name += *c;
  }
  const std::string narrowName = AnsiFromWide(name);
  const LONG result = RegSetValueExA(key, narrowName.c_str(), reserved, type, data, size);
  if (result == ERROR_SUCCESS) {
    // The bytes were stored unconverted, and the mark tells readers that they are UTF-16. NodeOf
    // does not count a call, so the whole wide write counts as one.
    NodeOf(key)->values[Folded(narrowName)].wide = true;
  }
  return result;
} catch (const std::bad_alloc&) {
  return ERROR_OUTOFMEMORY;
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD size) try {
  std::shared_ptr<Node> node;
  const LONG error = BeginKeyCall(key, &node);
  if (error != ERROR_SUCCESS) {
    return error;
  }
  if (reserved != nullptr || (data != nullptr && size == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  const auto found = node->values.find(Folded(valueName == nullptr ? "" : valueName));
  if (found == node->values.end()) {
    return ERROR_FILE_NOT_FOUND;
  }
  const Value& value = found->second;
  // Stored before the size test, so the caller learns the type even when the answer is
  // ERROR_MORE_DATA.
  if (type != nullptr) {
    *type = value.type;
  }
  // Converted before it is measured, since the ANSI size can differ from the stored one: "AB" with
  // its NUL is stored wide in 6 bytes but needs 3 here.
  const std::vector<BYTE> bytes = AnsiBytes(value);
  const DWORD needed = static_cast<DWORD>(bytes.size());
  // A short buffer is left untouched and *size tells what is needed; with null data the test is
  // skipped, and the call succeeds as a query for the size.
  if (data != nullptr && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data != nullptr && needed != 0) {
    std::memcpy(data, bytes.data(), needed);
  }
  if (size != nullptr) {
    *size = needed;
  }
  return ERROR_SUCCESS;
} catch (const std::bad_alloc&) {
  return ERROR_OUTOFMEMORY;
}

LONG RegCloseKey(HKEY key) try {
  LONG error = ERROR_SUCCESS;
  if (PlannedFailure(&error)) {
    return error;
  }
  // erase answers how many entries it removed, so closing the same handle twice fails the second
  // time.
  return TheRegistry().handles.erase(reinterpret_cast<uintptr_t>(key)) == 1 ? ERROR_SUCCESS
                                                                            : ERROR_INVALID_HANDLE;
} catch (const std::bad_alloc&) {
  return ERROR_OUTOFMEMORY;
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey) try {
  LONG error = ERROR_SUCCESS;
  if (PlannedFailure(&error)) {
    return error;
  }
  const std::shared_ptr<Node> parentOfPath = NodeOf(key);
  if (parentOfPath == nullptr) {
    return ERROR_INVALID_HANDLE;
  }
  std::vector<std::string> parts;
  if (subKey == nullptr || !SplitPath(subKey, &parts)) {
    return ERROR_INVALID_PARAMETER;
  }
  std::shared_ptr<Node> parent = parentOfPath;
  // Stops before the last component, which names the key to delete: for A\B\C it walks to B, and
  // for a single name it does not run at all.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    parent = Child(parent, parts[i]);
    if (parent == nullptr) {
      return ERROR_FILE_NOT_FOUND;
    }
  }
  const std::shared_ptr<Node> target = Child(parent, parts.back());
  if (target == nullptr) {
    return ERROR_FILE_NOT_FOUND;
  }
  // A key with subkeys is refused, so a deletion never cuts off a branch of the tree.
  if (!target->children.empty()) {
    return ERROR_ACCESS_DENIED;
  }
  // Handles still open keep the node alive, and the mark makes BeginKeyCall answer
  // ERROR_KEY_DELETED for them. A key created later under the same name is a new node without the
  // mark.
  target->deleted = true;
  parent->children.erase(Folded(parts.back()));
  return ERROR_SUCCESS;
} catch (const std::bad_alloc&) {
  return ERROR_OUTOFMEMORY;
}

void PalRegistryReset() {
  Registry& registry = TheRegistry();
  registry.root = std::make_shared<Node>();
  // Handles from before the reset become invalid; nextHandle goes on counting, so none of them can
  // match a key opened later.
  registry.handles.clear();
  registry.calls = 0;
  registry.failAt = 0;
  registry.failWith = ERROR_SUCCESS;
}

void PalRegistryFailCall(int n, LONG error) {
  Registry& registry = TheRegistry();
  // Counts on from the calls already made: after 5 calls, n = 1 plans the failure for call 6. Zero
  // or less cancels a plan.
  registry.failAt = n <= 0 ? 0 : registry.calls + n;
  registry.failWith = error;
}

int PalRegistryCallCount() {
  return TheRegistry().calls;
}

std::vector<std::string> PalRegistryKeys() {
  std::vector<std::string> keys;
  CollectKeys(*TheRegistry().root, "", &keys);
  return keys;
}

int PalRegistryOpenHandles() {
  return static_cast<int>(TheRegistry().handles.size());
}

namespace {

// The pointer leads into the tree, which still owns the node after the local reference is gone;
// use it before the registry changes.
const Value* FindString(const char* path, const char* valueName) {
  const std::shared_ptr<Node> node = FindPath(TheRegistry().root, path);
  if (node == nullptr) {
    return nullptr;
  }
  const auto found = node->values.find(Folded(valueName == nullptr ? "" : valueName));
  return found == node->values.end() || found->second.type != REG_SZ ? nullptr : &found->second;
}

}  // namespace

// Goes to the tree without PlannedFailure, so the lookup in CoCreateInstance neither moves the
// call count nor uses up a planned failure.
bool PalRegistryReadString(const char* path, const char* valueName, std::string* text) {
  const Value* value = FindString(path, valueName);
  if (value == nullptr) {
    return false;
  }
  const std::vector<BYTE> data = AnsiBytes(*value);
  // Up to the first NUL: the stored count includes the terminator.
  const auto end = std::find(data.begin(), data.end(), BYTE{0});
  // Data without a NUL is taken whole, because find then answers the end.
  text->assign(data.begin(), end);
  return true;
}

bool PalRegistryReadWideString(const char* path, const char* valueName, std::u16string* text) {
  const Value* value = FindString(path, valueName);
  if (value == nullptr) {
    return false;
  }
  // Brought to UTF-16 before the cut at the first NUL, which must look at whole units: the zero
  // byte inside a wide "A" does not end the text.
  const std::u16string wide =
      value->wide ? WideData(value->data)
                  : WideFromAnsi(std::string(value->data.begin(), value->data.end()));
  text->assign(wide.begin(), std::find(wide.begin(), wide.end(), u'\0'));
  return true;
}
