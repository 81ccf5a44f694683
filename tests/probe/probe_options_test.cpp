// ovprobe's command line: what each form of argument asks for, and which
// arguments are refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ovprobe/probe_options.h"

namespace {

typedef std::vector<std::wstring> Args;

TEST(ProbeOptionsTest, NoArgumentsQueryDialogAndListThroughCom) {
  const ParsedArguments parsed = ParseArguments({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.help);
  EXPECT_EQ(parsed.options.categories, (Args{L"Dialog", L"List"}));
  EXPECT_TRUE(parsed.options.scheme.empty());
  EXPECT_TRUE(parsed.options.dllPath.empty());
  EXPECT_TRUE(parsed.options.htmlPath.empty());
  EXPECT_FALSE(parsed.options.json);
  EXPECT_EQ(parsed.options.color, ColorWhen::kAuto);
}

TEST(ProbeOptionsTest, ValuesComeAsTheNextArgumentOrAfterEquals) {
  const ParsedArguments parsed =
      ParseArguments({L"--category", L"List", L"--category=Tree", L"--category", L"List",
                      L"--scheme=Night", L"--dll", L"C:\\x\\OVConnector.dll", L"--html=page.html",
                      L"--json", L"--color=never"});
  ASSERT_EQ(parsed.error, "");
  // Named categories replace the defaults; a repeated one is asked once.
  EXPECT_EQ(parsed.options.categories, (Args{L"List", L"Tree"}));
  EXPECT_EQ(parsed.options.scheme, L"Night");
  EXPECT_EQ(parsed.options.dllPath, L"C:\\x\\OVConnector.dll");
  EXPECT_EQ(parsed.options.htmlPath, L"page.html");
  EXPECT_TRUE(parsed.options.json);
  EXPECT_EQ(parsed.options.color, ColorWhen::kNever);
}

TEST(ProbeOptionsTest, ColorTakesAutoAlwaysNeverAndBareMeansAlways) {
  const struct {
    Args args;
    ColorWhen want;
  } cases[] = {
      {{L"--color=auto"}, ColorWhen::kAuto},
      {{L"--color=always"}, ColorWhen::kAlways},
      {{L"--color=never"}, ColorWhen::kNever},
      {{L"--color"}, ColorWhen::kAlways},
      {{L"--color=never", L"--color=always"}, ColorWhen::kAlways},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "args[0]=" << std::string(c.args[0].begin(), c.args[0].end()));
    const ParsedArguments parsed = ParseArguments(c.args);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.color, c.want);
  }
}

TEST(ProbeOptionsTest, WrongArgumentsAreRefusedWithTheReason) {
  const struct {
    Args args;
    const char* want;
  } cases[] = {
      {{L"--verbose"}, "unknown option --verbose"},
      {{L"-x"}, "unknown option -x"},
      {{L"Dialog"}, "unexpected argument \"Dialog\""},
      {{L"--category"}, "--category needs a value"},
      {{L"--json", L"--scheme"}, "--scheme needs a value"},
      {{L"--html="}, "--html needs a value that is not empty"},
      {{L"--dll", L""}, "--dll needs a value that is not empty"},
      {{L"--color=sometimes"}, "--color must be auto, always or never, not \"sometimes\""},
      {{L"--json=yes"}, "--json takes no value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(ParseArguments(c.args).error, c.want);
  }
}

TEST(ProbeOptionsTest, HelpIsAskedForAndTheUsageNamesEveryOption) {
  EXPECT_TRUE(ParseArguments({L"--help"}).help);
  EXPECT_TRUE(ParseArguments({L"-h"}).help);
  const std::string usage = UsageText();
  for (const char* option : {"--category", "--scheme", "--dll", "--html", "--json", "--color"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(ProbeOptionsTest, TheUsageNamesThisProbesBitnessAndHowToRunTheOther) {
  const bool is64 = sizeof(void*) == 8;
  const std::string usage = UsageText();
  const std::string own = is64 ? "This is the 64-bit ovprobe" : "This is the 32-bit ovprobe";
  const std::string other = is64 ? "build/win32/wine-run build/win32/ovprobe.exe"
                                 : "build/win64/wine-run build/win64/ovprobe.exe";
  EXPECT_NE(usage.find(own), std::string::npos) << usage;
  EXPECT_NE(usage.find(other), std::string::npos) << usage;
}

}  // namespace
