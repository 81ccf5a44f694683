#include "tools/ovprobe/load_failure.h"

#include "tools/ovprobe/bitness.h"
#include "tools/ovprobe/pasteable_command.h"
#include "tools/ovprobe/system_error.h"
#include "tools/ovprobe/text_conversion.h"

std::string LoadFailureSentence(const std::wstring& path, const std::string& role, DWORD error) {
  const std::string file = "\"" + WideToUtf8(path) + "\"";
  const std::string subject = "The library " + file + (role.empty() ? "" : " " + role);
  if (error != ERROR_BAD_EXE_FORMAT || ImageBits(path) != kOtherBits) {
    return subject + " could not be loaded: " + SystemErrorText(error, file) + ".";
  }
  const std::string bits = std::to_string(kOtherBits) + "-bit";
  std::string sentence = subject + " is a " + bits + " DLL, which this " +
                         std::to_string(kProbeBits) + "-bit ovprobe cannot load; run the " + bits +
                         " ovprobe";
  const std::wstring other = OtherProbe();
  if (other.empty()) {
    // The line ends in a command whenever there is one, so it is not
    // followed by a full stop that a paste would take along.
    return sentence + " on it (with --dll).";
  }
  return sentence + ": " +
         PasteableCommand(CurrentShell(), WideToUtf8(other), {"--dll", WideToUtf8(path)});
}
