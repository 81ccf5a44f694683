/*
 * Measures work done in child processes, which time themselves and print the nanoseconds to a
 * pipe. OneProcess starts a child and turns its output into a number, with -1 for failure, and the
 * timing methods keep the smallest number they get. TimeWithAnchor runs the children of both sides
 * in alternating order, and Summarize reduces the repetitions to one figure and one ratio.
 */
#include "bench/fresh_process.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "bench/statistics.h"

namespace {

// The fresh-process program, in its folder beside this program.
std::wstring ProgramPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return std::wstring();
  }
  std::wstring program(path, length);
  // The + 1 keeps the last backslash, so only the file name is replaced: C:\b\x.exe gives
  // C:\b\first-color\ovc_first_color.exe.
  program.replace(program.find_last_of(L'\\') + 1, std::wstring::npos,
                  L"first-color\\ovc_first_color.exe");
  return program;
}

}  // namespace

// The quotes keep a path with spaces in one piece. The mode is widened character by character,
// which is right for ASCII text only.
FreshProcess::FreshProcess(std::string key, std::string label, FreshProcess* anchor, Target target,
                           std::string mode)
    : BenchCase(std::move(key), std::move(label), "process", anchor, target, false),
      m_anchor(anchor),
      m_commandLine(L"\"" + ProgramPath() + L"\" " + std::wstring(mode.begin(), mode.end())) {}

uint32_t FreshProcess::Run(long count) {
  uint32_t reported = 0;
  for (long i = 0; i < count; ++i) {
    reported += OneProcess() >= 0 ? 1 : 0;
  }
  return reported;
}

double FreshProcess::Nanoseconds(long count) {
  double fastest = INFINITY;
  for (long i = 0; i < count; ++i) {
    const double nanoseconds = OneProcess();
    if (nanoseconds < 0) {
      return NAN;
    }
    fastest = std::min(fastest, nanoseconds);
  }
  // Multiplied by the count because PerUnit divides by it again: with a fastest process of 2 ms, a
  // batch of 8 answers 16 ms and comes out as 2 ms.
  return fastest * static_cast<double>(count);
}

BenchCase::PairedTimes FreshProcess::TimeWithAnchor(long anchorBatch, long batch) {
  const long pairs = std::max(anchorBatch, batch);
  double anchor = INFINITY;
  double subject = INFINITY;
  for (long pair = 0; pair < pairs; ++pair) {
    const bool anchorFirst = pair % 2 == 0;
    const double first = anchorFirst ? m_anchor->OneProcess() : OneProcess();
    const double second = anchorFirst ? OneProcess() : m_anchor->OneProcess();
    const double anchorTime = anchorFirst ? first : second;
    const double subjectTime = anchorFirst ? second : first;
    if (anchorTime < 0 || subjectTime < 0) {
      // One failed process voids the whole repetition, so a partial minimum is not mistaken for a
      // result.
      return PairedTimes{NAN, NAN};
    }
    anchor = std::min(anchor, anchorTime);
    subject = std::min(subject, subjectTime);
  }
  return PairedTimes{anchor, subject};
}

BenchCase::Summary FreshProcess::Summarize(const std::vector<PairedTimes>& repetitions) const {
  std::vector<double> anchors;
  std::vector<double> subjects;
  for (const PairedTimes& paired : repetitions) {
    anchors.push_back(paired.anchor);
    subjects.push_back(paired.subject);
  }
  const double subject = Least(subjects);
  // The two minima may come from different repetitions. Subjects of 6 and 5 against anchors of 2
  // and 1 give 5 / 1 = 5.
  return Summary{subject, subject / Least(anchors)};
}

bool FreshProcess::Answers(std::string* problem) {
  if (OneProcess() < 0) {
    *problem = "the fresh process of " + Key() + " did not report a time";
    return false;
  }
  return true;
}

double FreshProcess::OneProcess() {
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  if (!CreatePipe(&reader, &writer, &inheritable, 0)) {
    return -1;
  }
  // Only the writing end is meant for the child, so the reading end is taken out of inheritance.
  SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writer;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into the command line it is given, so each start gets a copy.
  std::wstring commandLine = m_commandLine;
  const BOOL started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  // Has to be closed before the loop below, which ends when no writing end is left open. With this
  // handle still open, ReadFile would wait forever after the child's exit.
  CloseHandle(writer);
  std::string output;
  if (started) {
    char buffer[64];
    DWORD read = 0;
    while (ReadFile(reader, buffer, sizeof buffer, &read, nullptr) && read > 0) {
      output.append(buffer, read);
    }
  }
  CloseHandle(reader);
  if (!started) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  char* end = nullptr;
  const double nanoseconds = std::strtod(output.c_str(), &end);
  // If strtod finds no number, end stays at the start of the text, so empty output counts as a
  // failure even with exit code 0.
  return code == 0 && end != output.c_str() ? nanoseconds : -1;
}
