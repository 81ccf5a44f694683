/*
 * Quotes a program and its arguments for the shell they will be pasted into. CurrentShell finds
 * out which shell that is, and PasteableCommand then applies either the POSIX or the cmd rules to
 * each word. Nothing is run here; the result is text for a message.
 */
#include "tools/ovprobe/pasteable_command.h"

#include <windows.h>

#include <vector>

#include "tools/ovprobe/text_conversion.h"

namespace {

bool NeedsQuoting(const std::string& text, const char* special) {
  // Empty text needs quotes too, or the word would vanish from the command line.
  return text.empty() || text.find_first_of(special) != std::string::npos;
}

std::string EnvironmentText(const wchar_t* name) {
  // Zero means the variable is not set; one that is set but empty gives 1 here for the terminator
  // and ends as empty text as well.
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) {
    return std::string();
  }
  std::vector<wchar_t> value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  return length > 0 && length < size ? WideToUtf8(std::wstring(value.data(), length))
                                     : std::string();
}

}  // namespace

CommandShell CurrentShell() {
  CommandShell shell;
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  shell.wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  if (shell.wine) {
    shell.winePrefix = EnvironmentText(L"WINEPREFIX");
  }
  return shell;
}

std::string PosixQuoted(const std::string& text) {
  if (!NeedsQuoting(text, " \t\n\\'\"$`!*?[]#~=&|;<>(){}")) {
    return text;
  }
  if (text.find('!') != std::string::npos) {
    std::string out = "'";
    for (const char c : text) {
      // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
      // quote added and the string opened again: it's! becomes 'it'\''s!'.
      out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
  }
  // Inside double quotes a backslash stands for itself except before one of
  // these, where it would escape it.
  const std::string escaped = "$`\"\\";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '$' || c == '`' || c == '"') {
      out += '\\';
    } else if (c == '\\' &&
               (i + 1 == text.size() || escaped.find(text[i + 1]) != std::string::npos)) {
      out += '\\';
    }
    out += c;
  }
  return out + "\"";
}

std::string CmdQuoted(const std::string& text) {
  return NeedsQuoting(text, " \t&|<>^()%!,;=") ? "\"" + text + "\"" : text;
}

std::string PasteableCommand(const CommandShell& shell, const std::string& program,
                             const std::vector<std::string>& args) {
  std::string line;
  if (shell.wine) {
    if (!shell.winePrefix.empty()) {
      // The assignment stands before the program, which sets the variable for that one command.
      line = "WINEPREFIX=" + PosixQuoted(shell.winePrefix) + " ";
    }
    line += "wine " + PosixQuoted(program);
  } else {
    line = CmdQuoted(program);
  }
  for (const std::string& arg : args) {
    line += " " + (shell.wine ? PosixQuoted(arg) : CmdQuoted(arg));
  }
  return line;
}
