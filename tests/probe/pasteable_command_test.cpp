// The commands ovprobe's messages name: pasted into the shell that runs the
// probe, each word arrives as the probe meant it.
#include <gtest/gtest.h>

#include <string>

#include "tools/ovprobe/file_address.h"
#include "tools/ovprobe/pasteable_command.h"

namespace {

// Compares quoted words, whole command lines and file addresses with the exact text expected; no
// shell is run. PosixQuoted is tested alone first, then PasteableCommand, where the wine flag of
// CommandShell chooses between a POSIX line that starts Wine and a plain Windows one. FileAddress
// is independent of both.
TEST(PasteableCommandTest, PosixQuotingKeepsEveryCharacterOfAWindowsPath) {
  // In Z:\$1\a.dll the backslash before $ is doubled and the $ escaped, while the one before a
  // stays single. A trailing backslash is doubled, or it would escape the closing quote.
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {
      {"regsvr32", "regsvr32"},
      {"/work/build/wineprefix", "/work/build/wineprefix"},
      // A backslash is literal inside double quotes, except before $ ` " \.
      {"Z:\\work\\build\\OVConnector.dll", "\"Z:\\work\\build\\OVConnector.dll\""},
      {"Z:\\my files\\a.dll", "\"Z:\\my files\\a.dll\""},
      {"Z:\\price$1\\a.dll", "\"Z:\\price\\$1\\a.dll\""},
      {"Z:\\$1\\a.dll", "\"Z:\\\\\\$1\\a.dll\""},
      {"Z:\\odd`dir\\", "\"Z:\\odd\\`dir\\\\\""},
      {"C:\\it's here\\a.dll", "\"C:\\it's here\\a.dll\""},
      // An interactive shell expands '!' even in double quotes.
      {"Z:\\wow!\\it's.dll", "'Z:\\wow!\\it'\\''s.dll'"},
      {"", "\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PosixQuoted(c.text), c.quoted);
  }
}

TEST(PasteableCommandTest, UnderWineTheCommandGoesThroughWineInTheSamePrefix) {
  CommandShell wine;
  wine.wine = true;
  wine.winePrefix = "/home/me/my prefix";
  EXPECT_EQ(PasteableCommand(wine, "regsvr32", {"Z:\\b\\OVConnector.dll"}),
            "WINEPREFIX=\"/home/me/my prefix\" wine regsvr32 \"Z:\\b\\OVConnector.dll\"");
  // An empty prefix drops the whole assignment instead of setting WINEPREFIX to nothing.
  wine.winePrefix.clear();
  EXPECT_EQ(PasteableCommand(wine, "Z:\\b\\ovprobe.exe", {"--dll", "Z:\\b\\x.dll"}),
            "wine \"Z:\\b\\ovprobe.exe\" --dll \"Z:\\b\\x.dll\"");

  const CommandShell windows;
  EXPECT_EQ(PasteableCommand(windows, "regsvr32", {"C:\\sdk\\bin\\x86\\OVConnector.dll"}),
            "regsvr32 C:\\sdk\\bin\\x86\\OVConnector.dll");
  // The space and the & each force quotes, since cmd would split the line there; --dll stays bare.
  EXPECT_EQ(PasteableCommand(windows, "C:\\Program Files\\ovprobe.exe",
                             {"--dll", "C:\\a&b\\x.dll"}),
            "\"C:\\Program Files\\ovprobe.exe\" --dll \"C:\\a&b\\x.dll\"");
}

TEST(FileAddressTest, EveryByteThatIsNotPlainIsPercentEncoded) {
  // Only the drive's colon stays plain: in Z:\tmp\a:b.html the second becomes %3A. A literal %
  // becomes %25, so it cannot be read as the start of an escape.
  const struct {
    const char* path;
    const char* address;
  } cases[] = {
      {"/work/build/swatches.html", "file:///work/build/swatches.html"},
      {"/work/my build/swatches.html", "file:///work/my%20build/swatches.html"},
      {"/a#b/100%/x?.html", "file:///a%23b/100%25/x%3F.html"},
      {"/\xE6\xA8\x99/p.html", "file:///%E6%A8%99/p.html"},
      {"C:\\Users\\me\\my page.html", "file:///C:/Users/me/my%20page.html"},
      {"Z:\\tmp\\a:b.html", "file:///Z:/tmp/a%3Ab.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileAddress(c.path), c.address);
  }
}

}  // namespace
