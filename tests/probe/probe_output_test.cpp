// How ovprobe shows what it learned: colours as #RRGGBB and COLORREF, text
// from the library converted from Shift-JIS, and the table, JSON and page.
#include <gtest/gtest.h>

#include <string>

#include "tools/ovprobe/color_format.h"
#include "tools/ovprobe/html_output.h"
#include "tools/ovprobe/json_output.h"
#include "tools/ovprobe/system_colors.h"
#include "tools/ovprobe/text_conversion.h"
#include "tools/ovprobe/text_output.h"

namespace {

// Two categories, one empty; a name that needs escaping everywhere.
ProbeReport SampleReport() {
  // The text, JSON and page tests share this report but read different parts of it: the first two
  // show categories, the page shows pageSchemes. That is why Dialog has two colours in one place
  // and three in the other, and the odd category is empty in one and holds index 3 in the other. A
  // change here has to be carried into the expected strings of all three tests.
  ProbeReport report;
  report.source = "the library Z:\\build\\OVConnector.dll";
  report.reachedTable = true;
  // The report holds text as UTF-8. These six bytes are expected unchanged in every output.
  report.schemes = {{"Normal", "\xE6\xA8\x99\xE6\xBA\x96"}};
  report.defaultScheme = "Normal";
  report.currentScheme = "Normal";
  report.categories = {{"Dialog", {{9, 0x00D40000}, {104, 0x00FFDEA1}}},
                       {"<\"Odd\" & 'name'>", {}}};
  // The page's columns: Dialog with its background (index 1, a live system
  // colour) and the odd category, which has no known background.
  ColorRow face{1, 0x00F0F0F0};
  // This marks the row as a live system colour, which gives its swatch a data-system-color
  // attribute and a third line in the label. The rows for 9 and 104 leave it unset and get
  // neither.
  face.systemColor = 15;  // COLOR_BTNFACE
  // The third value says whether the table loaded the scheme; false makes the page show a sentence
  // in place of swatches. Dark's display name equals its name, so its heading is "Dark" and not
  // "Dark (Dark)".
  report.pageSchemes = {
      {"Normal",
       "\xE6\xA8\x99\xE6\xBA\x96",
       true,
       {{"Dialog", {face, {9, 0x00D40000}, {104, 0x00FFDEA1}}}, {"<\"Odd\" & 'name'>", {{3, 0}}}}},
      {"Dark", "Dark", false, {}},
  };
  return report;
}

TEST(ColorFormatTest, RedIsTheLowByteOfAColorRef) {
  // Black and white read the same in either byte order, so the other rows are the ones that catch
  // a swap. In 0x00656A9C the low byte 9C is red, 6A is green and 65 is blue, which gives #9C6A65,
  // while the COLORREF text keeps the digits in the order of the number.
  const struct {
    COLORREF color;
    const char* hex;
    const char* colorRef;
  } cases[] = {
      {0x000000FF, "#FF0000", "0x000000FF"}, {0x0000FF00, "#00FF00", "0x0000FF00"},
      {0x00FF0000, "#0000FF", "0x00FF0000"}, {0x00656A9C, "#9C6A65", "0x00656A9C"},
      {0x00000000, "#000000", "0x00000000"}, {0x00FFFFFF, "#FFFFFF", "0x00FFFFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colorRef);
    EXPECT_EQ(HexFromColorRef(c.color), c.hex);
    EXPECT_EQ(ColorRefText(c.color), c.colorRef);
  }
}

TEST(TextConversionTest, ShiftJisDisplayNamesBecomeUtf8) {
  // "標準" in code page 932 and in UTF-8.
  EXPECT_EQ(ShiftJisToUtf8("\x95\x57\x8F\x80"), "\xE6\xA8\x99\xE6\xBA\x96");
  EXPECT_EQ(ShiftJisToUtf8("Normal"), "Normal");
  EXPECT_EQ(ShiftJisToUtf8(nullptr), "");
  EXPECT_EQ(WideToShiftJis(L"\x6A19\x6E96"), "\x95\x57\x8F\x80");
  EXPECT_EQ(WideToUtf8(Utf8ToWide("\xE6\xA8\x99 ok")), "\xE6\xA8\x99 ok");
}

TEST(TextConversionTest, BytesThatAreNotShiftJisAreNeverPassedOnRaw) {
  // A lone lead byte: the raw byte would be invalid UTF-8 in the output.
  const std::string converted = ShiftJisToUtf8("A\x81");
  // What the conversion puts in place of the broken byte is left open. Only the "A" before it and
  // the absence of the raw byte are fixed.
  EXPECT_EQ(converted.compare(0, 1, "A"), 0) << converted;
  EXPECT_EQ(converted.find('\x81'), std::string::npos) << "raw Shift-JIS byte in the output";
}

TEST(TextOutputTest, ShowsSchemesAndEveryColourPaintedOnlyWhenAsked) {
  const ProbeReport report = SampleReport();
  const std::string plain = FormatText(report, false);
  EXPECT_NE(plain.find("Normal       \xE6\xA8\x99\xE6\xBA\x96  (default, current)"),
            std::string::npos)
      << plain;
  EXPECT_NE(plain.find("Current scheme: Normal\n"), std::string::npos) << plain;
  EXPECT_NE(plain.find("Dialog: 2 colours\n"), std::string::npos) << plain;
  // The index is set flush right in seven columns, so 9 has six spaces before it and 104 has four.
  EXPECT_NE(plain.find("      9  #0000D4  0x00D40000\n"), std::string::npos) << plain;
  EXPECT_NE(plain.find("    104  #A1DEFF  0x00FFDEA1\n"), std::string::npos) << plain;
  EXPECT_NE(plain.find("<\"Odd\" & 'name'>: 0 colours\n"), std::string::npos) << plain;
  // The colour sequences in the painted output begin with the escape byte 0x1b, so its absence
  // shows that none was written.
  EXPECT_EQ(plain.find('\x1b'), std::string::npos) << "colour sequences in plain output";

  // A refused scheme keeps the name that was asked for in currentScheme. The text must not present
  // it as current: it prints "none, as" followed by the refusal, and Normal is marked as default
  // only.
  ProbeReport refused = report;
  refused.schemeApplied = false;
  refused.currentScheme = "Nope";
  refused.schemeRefusal = "the colour table has no scheme named \"Nope\"; its schemes are Normal";
  const std::string refusedText = FormatText(refused, false);
  EXPECT_NE(refusedText.find("Current scheme: none, as the colour table has no scheme named "
                             "\"Nope\"; its schemes are Normal\n"),
            std::string::npos)
      << refusedText;
  EXPECT_NE(refusedText.find("Normal       \xE6\xA8\x99\xE6\xBA\x96  (default)\n"),
            std::string::npos)
      << refusedText;

  const std::string painted = FormatText(report, true);
  // 0x00D40000 has blue D4, which is 212, and no red or green, hence 0;0;212 as the 24-bit
  // background behind four spaces. The reset comes before the line break so that the colour does
  // not run into the next line.
  EXPECT_NE(painted.find("0x00D40000  \x1b[48;2;0;0;212m    \x1b[0m\n"), std::string::npos)
      << painted;
}

TEST(JsonOutputTest, StringsAreEscapedAndTextStaysUtf8) {
  EXPECT_EQ(JsonString("plain"), "\"plain\"");
  EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(JsonString("tab\there\nline"), "\"tab\\u0009here\\u000aline\"");
  EXPECT_EQ(JsonString("\xE6\xA8\x99"), "\"\xE6\xA8\x99\"");
}

TEST(JsonOutputTest, CarriesEveryAnswerWithHexAndColorRef) {
  const std::string json = FormatJson(SampleReport());
  // The fragments fix spacing and member order as well as values. The colorref is the plain
  // decimal number: 0x00D40000 is 212 * 65536 = 13893632.
  for (
      const char* part :
      {"\"schemes\": [\n    {\"name\": \"Normal\", \"displayName\": \"\xE6\xA8\x99\xE6\xBA\x96\"}\n  ]",
       "\"defaultScheme\": \"Normal\"", "\"currentScheme\": \"Normal\"",
       "{\"index\": 9, \"hex\": \"#0000D4\", \"colorref\": 13893632}",
       "{\"index\": 104, \"hex\": \"#A1DEFF\", \"colorref\": 16768673}",
       "{\"name\": \"<\\\"Odd\\\" & 'name'>\", \"colors\": []}"}) {
    EXPECT_NE(json.find(part), std::string::npos) << "missing " << part << " in\n" << json;
  }
  EXPECT_EQ(json.back(), '\n');
  EXPECT_EQ(json.find("\"error\""), std::string::npos) << "an error member without a failure";
}

TEST(JsonOutputTest, FailuresAreInTheDocumentWithTheExitCode) {
  ProbeReport refused = SampleReport();
  refused.schemeApplied = false;
  refused.currentScheme = "Nope";
  refused.categories.clear();
  // Two failures end up in one error member: the messages are joined by a space in the order of
  // the calls, and there is a single exit code.
  refused.Fail(kExitUnknownScheme, "The colour table has no scheme named \"Nope\".");
  refused.Fail(kExitObjectsLeftAlive, "The library still counts live objects.");
  const std::string json = FormatJson(refused);
  EXPECT_NE(json.find("\"currentScheme\": \"Nope\""), std::string::npos) << json;
  EXPECT_NE(json.find(
                "  \"error\": {\"message\": \"The colour table has no scheme named \\\"Nope\\\". "
                "The library still counts live objects.\", \"exitCode\": 5}\n}\n"),
            std::string::npos)
      << json;

  // Before the table answered there is nothing but the failure to report.
  ProbeReport unregistered;
  unregistered.Fail(kExitNotRegistered, "The connector class is not registered.");
  EXPECT_EQ(
      FormatJson(unregistered),
      "{\n  \"error\": {\"message\": \"The connector class is not registered.\", \"exitCode\": 3}\n}\n");
}

TEST(HtmlOutputTest, EachSchemeSideBySideWithContrastAndLiveSystemColours) {
  // The expected ratios follow the WCAG formula, (lighter + 0.05) / (darker + 0.05) on relative
  // luminance. For #0000D4 on #F0F0F0 that is about 0.9215 / 0.0975 = 9.45. The background against
  // itself gives 1.00.
  const std::string html = FormatHtml(SampleReport());
  for (
      const char* part :
      {"<section class=\"scheme\" data-scheme=\"Normal\">\n<h2>Normal (\xE6\xA8\x99\xE6\xBA\x96)</h2>",
       "<section class=\"scheme\" data-scheme=\"Dark\">\n<h2>Dark</h2>\n<p>The colour table did not "
       "load this scheme.</p>",
       "<section class=\"category\" data-category=\"Dialog\">",
       // The background against itself, live; the blue at 9.87:1 against #F0F0F0.
       "<li class=\"swatch\" data-index=\"1\" data-colorref=\"0x00F0F0F0\" data-contrast=\"1.00:1\" "
       "data-system-color=\"COLOR_BTNFACE\"><div class=\"chip\" style=\"background:#F0F0F0\"></div>"
       "<span class=\"label\"><b>1</b>#F0F0F0<br>1.00:1<br>COLOR_BTNFACE</span></li>",
       "<li class=\"swatch\" data-index=\"9\" data-colorref=\"0x00D40000\" data-contrast=\"9.45:1\">"
       "<div class=\"chip\" style=\"background:#0000D4\"></div><span class=\"label\"><b>9</b>#0000D4"
       "<br>9.45:1</span></li>",
       // No background known: no ratio.
       "<li class=\"swatch\" data-index=\"3\" data-colorref=\"0x00000000\"><div",
       "data-category=\"&lt;&quot;Odd&quot; &amp; &#39;name&#39;&gt;\"",
       "<title>OVConnector colours: Normal (\xE6\xA8\x99\xE6\xBA\x96), Dark</title>",
       // The font the Japanese names need, asked for and named.
       "\"Noto Sans CJK JP\"", "ask for the font Noto Sans CJK JP", "prefers-color-scheme:dark"}) {
    EXPECT_NE(html.find(part), std::string::npos) << "missing " << part << "\nin\n" << html;
  }
  EXPECT_EQ(html.find("<\"Odd\""), std::string::npos) << "unescaped name";
  // Self-contained: nothing is fetched or run.
  for (const char* outside : {"<script", "<link", "src=", "http"}) {
    // The bare text "http" is barred as well, so even an address shown as plain words in the page
    // would fail here.
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
}

TEST(SystemOutputTest, NamesEachColourAndPairAndAnAbsentSetting) {
  SystemReport report;
  // -1 stands for a setting that does not exist. It must show as null in JSON and as "absent" in
  // the text, apart from 0, which means dark.
  report.appsUseLightTheme = -1;
  report.scheme = "Normal";
  report.colors = {{5, "COLOR_WINDOW", 0x00FFFFFF}, {26, "COLOR_HOTLIGHT", 0x00E0E0E0}};
  // The ratio is given and not worked out from the two colours, so this tests only the rounding:
  // 1.3219 becomes 1.32 in both outputs.
  report.pairs = {{"COLOR_HOTLIGHT", "COLOR_WINDOW", 1.3219}};
  const std::string json = FormatSystemJson(report);
  for (
      const char* part :
      {"\"highContrast\": false", "\"appsUseLightTheme\": null", "\"scheme\": \"Normal\"",
       "{\"name\": \"COLOR_HOTLIGHT\", \"index\": 26, \"hex\": \"#E0E0E0\", \"colorref\": 14737632}",
       "{\"text\": \"COLOR_HOTLIGHT\", \"background\": \"COLOR_WINDOW\", \"ratio\": 1.32}"}) {
    EXPECT_NE(json.find(part), std::string::npos) << "missing " << part << "\nin\n" << json;
  }
  const std::string text = FormatSystemText(report);
  EXPECT_NE(text.find("AppsUseLightTheme: absent\n"), std::string::npos) << text;
  EXPECT_NE(text.find("COLOR_HOTLIGHT      on COLOR_WINDOW      1.32:1"), std::string::npos)
      << text;
  report.appsUseLightTheme = 0;
  report.highContrast = true;
  EXPECT_NE(FormatSystemJson(report).find("\"highContrast\": true,\n  \"appsUseLightTheme\": 0,"),
            std::string::npos);
  EXPECT_NE(FormatSystemText(report).find("AppsUseLightTheme: 0 (dark)\n"), std::string::npos);
  EXPECT_EQ(SystemColorName(15), "COLOR_BTNFACE");
  // An index without a known name still gets a readable text that carries its number.
  EXPECT_EQ(SystemColorName(99), "system colour 99");
}

}  // namespace
