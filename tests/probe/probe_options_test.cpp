// ovprobe's command line: what each form of argument asks for, and which
// arguments are refused with a reason.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "tools/ovprobe/probe_options.h"

namespace {

typedef std::vector<std::wstring> Args;

TEST(ProbeOptionsTest, NoArgumentsQueryDialogAndListThroughCom) {
  const ParsedArguments parsed = ParseArguments({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.help);
  // The parentheses around Args{...} are needed because the preprocessor would otherwise split the
  // macro's arguments at the comma inside the braces.
  EXPECT_EQ(parsed.options.categories, (Args{L"Dialog", L"List"}));
  EXPECT_TRUE(parsed.options.scheme.empty());
  EXPECT_TRUE(parsed.options.dllPath.empty());
  EXPECT_TRUE(parsed.options.htmlPath.empty());
  EXPECT_FALSE(parsed.options.json);
  // kAuto leaves the decision open at this point; PaintsColor settles it later from NO_COLOR and
  // the terminal.
  EXPECT_EQ(parsed.options.color, ColorWhen::kAuto);
}

TEST(ProbeOptionsTest, ValuesComeAsTheNextArgumentOrAfterEquals) {
  // Both ways of giving a value are mixed in one command line. The categories named are List,
  // Tree, List, and the expected result keeps the order of first mention, so a sorted list or one
  // that kept the last mention would fail.
  const ParsedArguments parsed = ParseArguments(
      {L"--category", L"List", L"--category=Tree", L"--category", L"List", L"--scheme=Night",
       L"--dll", L"C:\\x\\OVConnector.dll", L"--html=page.html", L"--json", L"--color=never"});
  // ASSERT ends the test here on an error, so the checks below are never made on the options of a
  // refused command line.
  ASSERT_EQ(parsed.error, "");
  // Named categories replace the defaults; a repeated one is asked once.
  EXPECT_EQ(parsed.options.categories, (Args{L"List", L"Tree"}));
  EXPECT_EQ(parsed.options.scheme, L"Night");
  EXPECT_EQ(parsed.options.dllPath, L"C:\\x\\OVConnector.dll");
  EXPECT_EQ(parsed.options.htmlPath, L"page.html");
  EXPECT_TRUE(parsed.options.json);
  EXPECT_EQ(parsed.options.color, ColorWhen::kNever);
}

// --color is the one value option here that may stand bare; --category and --scheme without a
// value are refused in the next test. When the option is repeated the last one wins, so never
// followed by always gives kAlways.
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
    // The wide argument is narrowed character by character, which works only because the arguments
    // are ASCII. The trace shows the first argument alone, so the last row reads "--color=never",
    // just like the third.
    SCOPED_TRACE(testing::Message()
                 << "args[0]=" << std::string(c.args[0].begin(), c.args[0].end()));
    const ParsedArguments parsed = ParseArguments(c.args);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.color, c.want);
  }
}

// Each row must match the whole reason, not a part of it. The reasons carry no final full stop
// because UsageErrorText adds one. An empty value is refused in both forms, "--html=" and "--dll"
// followed by an empty argument, and --system conflicts with other options whether it comes before
// or after them.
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
      {{L"--version=2"}, "--version takes no value"},
      {{L"--help=me"}, "--help takes no value"},
      // "--" ends the options, and ovprobe takes nothing else.
      {{L"--", L"Dialog"}, "unexpected argument \"Dialog\""},
      {{L"--json", L"--", L"--json"}, "unexpected argument \"--json\""},
      {{L"--json", L"--html", L"-"}, "--json and --html - cannot both write to standard output"},
      {{L"--system", L"--scheme", L"Dark"},
       "--system shows the system's settings alone; of the other options it takes --json"},
      {{L"--category", L"List", L"--system"},
       "--system shows the system's settings alone; of the other options it takes --json"},
      {{L"--system=1"}, "--system takes no value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(ParseArguments(c.args).error, c.want);
  }
}

TEST(ProbeOptionsTest, HelpAndVersionAreAskedForAndTheUsageNamesEveryOption) {
  for (const wchar_t* help : {L"--help", L"-h", L"/?"}) {
    // Each spelling is parsed alone, so all three must set the flag without help from another
    // argument.
    EXPECT_TRUE(ParseArguments({help}).help) << std::string(help, help + std::wcslen(help));
  }
  // --version does not end the parsing: the --dll behind it is still read into the options, and
  // help stays unset.
  const ParsedArguments version = ParseArguments({L"--version", L"--dll", L"x.dll"});
  EXPECT_TRUE(version.version);
  EXPECT_FALSE(version.help);
  EXPECT_EQ(version.options.dllPath, L"x.dll");
  const std::string usage = UsageText();
  // The search is for a substring anywhere in the text, so this shows that a name is mentioned,
  // not that it is explained. NO_COLOR is an environment variable and is listed because it changes
  // what --color=auto does.
  for (const char* option : {"--category", "--scheme", "--dll", "--html", "--json", "--color",
                             "--system", "--version", "/?", "NO_COLOR"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(ProbeOptionsTest, TheUsageNamesThisProbesBitnessAndHowToRunTheOther) {
  // The pointer size of this test program stands for that of the UsageText linked into it: 8 bytes
  // in a 64-bit build, 4 in a 32-bit one. The test therefore has to be built and run for both to
  // cover both texts.
  const bool is64 = sizeof(void*) == 8;
  const std::string usage = UsageText();
  const std::string own = is64 ? "This is the 64-bit ovprobe" : "This is the 32-bit ovprobe";
  // Where the reader of the package finds the other one: in the zip and
  // where its installer puts it; a build tree is none of the reader's.
  const std::string other = is64 ? "bin\\x86\\ovprobe.exe in the zip"
                                 : "bin\\x64\\ovprobe.exe in the zip";
  const std::string installer = is64 ? "the x86 MSI" : "the x64 MSI";
  EXPECT_NE(usage.find(own), std::string::npos) << usage;
  EXPECT_NE(usage.find(other), std::string::npos) << usage;
  EXPECT_NE(usage.find(installer), std::string::npos) << usage;
  // The word is barred in every position, so even a harmless "rebuild" added to the usage text
  // would fail here.
  EXPECT_EQ(usage.find("build"), std::string::npos) << usage;
}

TEST(ProbeOptionsTest, DoubleDashEndsTheOptionsAndADashPageGoesToStandardOutput) {
  // "--" as the last argument is accepted, since nothing follows it that could be refused, and the
  // options before it keep their effect.
  const ParsedArguments ended = ParseArguments({L"--json", L"--"});
  EXPECT_EQ(ended.error, "");
  EXPECT_TRUE(ended.options.json);
  // A value that looks like the end of the options is still a value.
  EXPECT_EQ(ParseArguments({L"--category", L"--"}).options.categories, (Args{L"--"}));

  // A lone "-" is taken as the value of --html although it starts like an option. Only that value
  // sends the page to standard output; a file name does not, and neither does leaving --html out.
  const ParsedArguments page = ParseArguments({L"--html", L"-"});
  EXPECT_EQ(page.error, "");
  EXPECT_TRUE(PageToStandardOutput(page.options));
  EXPECT_FALSE(PageToStandardOutput(ParseArguments({L"--html", L"page.html"}).options));
  EXPECT_FALSE(PageToStandardOutput(ParseArguments({}).options));
}

TEST(ProbeOptionsTest, UsageErrorIsTheReasonAndAPointerToHelp) {
  EXPECT_EQ(UsageErrorText("unknown option --verbose"),
            "ovprobe: unknown option --verbose.\nTry 'ovprobe --help'.\n");
}

// Under kAuto, colour needs a terminal and no NO_COLOR. kAlways paints even with NO_COLOR set and
// no terminal, and kNever stays plain even on a terminal.
TEST(ProbeOptionsTest, NoColorTurnsOffOnlyTheAutomaticChoice) {
  const struct {
    ColorWhen when;
    bool noColor;
    bool terminal;
    bool paints;
  } cases[] = {
      {ColorWhen::kAuto, false, true, true},    {ColorWhen::kAuto, true, true, false},
      {ColorWhen::kAuto, false, false, false},  {ColorWhen::kAlways, true, false, true},
      {ColorWhen::kAlways, false, false, true}, {ColorWhen::kNever, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "when=" << static_cast<int>(c.when)
                                    << " NO_COLOR=" << c.noColor << " terminal=" << c.terminal);
    EXPECT_EQ(PaintsColor(c.when, c.noColor, c.terminal), c.paints);
  }
}

}  // namespace
