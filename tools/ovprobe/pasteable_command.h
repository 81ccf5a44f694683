// Commands that ovprobe's messages name as the fix, written so that they can
// be pasted as they stand into the shell that runs the probe: cmd on Windows,
// a POSIX shell (through `wine`) under Wine.
#pragma once

#include <string>
#include <vector>

// Where ovprobe runs, as far as a pasted command cares.
struct CommandShell {
  bool wine = false;       // under Wine: the command goes through `wine`
  std::string winePrefix;  // under Wine: WINEPREFIX, when one is set
};

// The shell of this process: Wine is told by its own ntdll export.
CommandShell CurrentShell();

// Text as one word of a POSIX shell: as it is when nothing in it is special,
// else in double quotes ("Z:\a b\c.dll"), or in single quotes when it holds
// a '!' (which an interactive shell would expand even inside double quotes).
std::string PosixQuoted(const std::string& text);

// Text as one argument on cmd's command line: in double quotes when it holds
// a space or one of cmd's special characters. (No Windows path holds '"'.)
std::string CmdQuoted(const std::string& text);

// The program and its arguments (UTF-8) as one pasteable line for the shell:
// under Wine "[WINEPREFIX=...] wine PROGRAM ARGS", on Windows "PROGRAM ARGS".
std::string PasteableCommand(const CommandShell& shell, const std::string& program,
                             const std::vector<std::string>& args);
