// Standard output and error as ovprobe writes them: UTF-8 text, which a
// console is given as wide text (its own code page may not be UTF-8) and a
// pipe or file receives byte for byte.
#pragma once

#include <string>

enum class Stream { kOut, kErr };

// True when the stream is a console window or terminal, not a pipe or file.
bool IsTerminal(Stream stream);

// Asks a console to interpret ANSI colour sequences; true when it will. A
// stream that is not a console passes the sequences on unchanged: true.
bool AllowColorSequences(Stream stream);

// Text: to a pipe or file with Windows line ends, as a console program's.
void Write(Stream stream, const std::string& utf8);

// The content of a file (the swatch page): to a pipe or file byte for byte,
// exactly as it would be written to the file.
void WriteDocument(Stream stream, const std::string& utf8);
