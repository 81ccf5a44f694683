/*
 * Holds the built-in colour data as constant arrays that point at one another: a scheme table
 * leads to scheme rows, a scheme row to its category rows, and a category row to its colour
 * entries, with a count beside each pointer. The arrays are defined from the innermost outwards,
 * because each outer one takes the address and size of an array above it. Only the three tables at
 * the end can be named from outside; the rest is reached through their pointers.
 */
#include "connector/color/builtin_tables.h"

namespace {

// Lets the rows below give a colour index as a plain number. The cast checks nothing: 114 goes
// into its row as 114.
constexpr NCAColorIndex Index(int32_t value) {
  return static_cast<NCAColorIndex>(value);
}

// "Normal" / "List", in stored order (not ascending: 114 and 115 stand
// between 4 and 7).
// clang-format off
const ColorEntry kListRows[] = {
    {Index(1), {kFixedColorKind, 0x0094999D}},
    {Index(2), {kFixedColorKind, 0x00FFFFFF}},
    {Index(3), {kFixedColorKind, 0x00EDFBFF}},
    {Index(4), {kFixedColorKind, 0x00000000}},
    {Index(114), {kFixedColorKind, 0x00656A9C}},
    {Index(115), {kFixedColorKind, 0x00FFFFFF}},
    {Index(7), {kFixedColorKind, 0x008C9194}},
    {Index(8), {kFixedColorKind, 0x00B0B5B9}},
    {Index(10), {kFixedColorKind, 0x004D5BBE}},
    {Index(11), {kFixedColorKind, 0x00080080}},
    {Index(12), {kFixedColorKind, 0x00606DB6}},
    {Index(13), {kFixedColorKind, 0x007D88B9}},
    {Index(15), {kFixedColorKind, 0x00858E94}},
    {Index(16), {kFixedColorKind, 0x00858E94}},
    {Index(17), {kFixedColorKind, 0x00CBD5DC}},
    {Index(18), {kFixedColorKind, 0x00000000}},
    {Index(33), {kFixedColorKind, 0x00B7C4CB}},
    {Index(37), {kFixedColorKind, 0x007080D3}},
    {Index(38), {kFixedColorKind, 0x0092A0D7}},
    {Index(40), {kFixedColorKind, 0x00B7C4CB}},
    {Index(43), {kFixedColorKind, 0x00EDFBFF}},
    {Index(44), {kFixedColorKind, 0x00000000}},
    {Index(51), {kFixedColorKind, 0x00606DB6}},
    {Index(52), {kFixedColorKind, 0x007D88B9}},
    {Index(53), {kFixedColorKind, 0x008C9194}},
    {Index(54), {kFixedColorKind, 0x008C9194}},
    {Index(55), {kFixedColorKind, 0x00CBD5DC}},
    {Index(56), {kFixedColorKind, 0x00000000}},
    {Index(57), {kFixedColorKind, 0x008C9194}},
    {Index(58), {kFixedColorKind, 0x00CBD5DC}},
    {Index(60), {kFixedColorKind, 0x00CBD5DC}},
    {Index(61), {kFixedColorKind, 0x00000000}},
    {Index(62), {kFixedColorKind, 0x00EDFBFF}},
    {Index(63), {kFixedColorKind, 0x00000000}},
};
// clang-format on

// "Normal" / "Dialog", in stored order (104 stands last, after 128). Kind 1
// values are system colour indices: 0x0F COLOR_BTNFACE, 0x12 COLOR_BTNTEXT.
// clang-format off
const ColorEntry kDialogRows[] = {
    {Index(1), {kSystemColorKind, 0x0000000F}},
    {Index(3), {kSystemColorKind, 0x0000000F}},
    {Index(7), {kFixedColorKind, 0x007E8385}},
    {Index(9), {kFixedColorKind, 0x00D40000}},
    {Index(11), {kFixedColorKind, 0x00080080}},
    {Index(13), {kFixedColorKind, 0x00FFFFFF}},
    {Index(15), {kFixedColorKind, 0x00FFFFFF}},
    {Index(16), {kFixedColorKind, 0x007E8385}},
    {Index(17), {kFixedColorKind, 0x007E8385}},
    {Index(18), {kFixedColorKind, 0x00FFFFFF}},
    {Index(20), {kFixedColorKind, 0x007E8385}},
    {Index(22), {kFixedColorKind, 0x00A2A4A8}},
    {Index(25), {kFixedColorKind, 0x00DADADC}},
    {Index(26), {kFixedColorKind, 0x00000000}},
    {Index(33), {kFixedColorKind, 0x00A2A4A8}},
    {Index(34), {kFixedColorKind, 0x00C7C9CC}},
    {Index(35), {kFixedColorKind, 0x00ECECED}},
    {Index(36), {kFixedColorKind, 0x00000000}},
    {Index(38), {kFixedColorKind, 0x00C7C9CC}},
    {Index(43), {kFixedColorKind, 0x00FFFFFF}},
    {Index(44), {kFixedColorKind, 0x00000000}},
    {Index(89), {kFixedColorKind, 0x00B0B6B8}},
    {Index(90), {kFixedColorKind, 0x00FF9C9C}},
    {Index(91), {kFixedColorKind, 0x00B0B6B8}},
    {Index(92), {kFixedColorKind, 0x00B0B6B8}},
    {Index(93), {kFixedColorKind, 0x00E8E8EA}},
    {Index(94), {kFixedColorKind, 0x00B0B6B8}},
    {Index(95), {kFixedColorKind, 0x00C5C7CD}},
    {Index(96), {kFixedColorKind, 0x00E8E8EA}},
    {Index(97), {kFixedColorKind, 0x00AAAAAA}},
    {Index(98), {kFixedColorKind, 0x00C5C7CD}},
    {Index(99), {kFixedColorKind, 0x00DBDFE1}},
    {Index(100), {kFixedColorKind, 0x00F4F4F4}},
    {Index(101), {kFixedColorKind, 0x00AAAAAA}},
    {Index(102), {kFixedColorKind, 0x00FFFFFF}},
    {Index(103), {kFixedColorKind, 0x00AAAAAA}},
    {Index(116), {kFixedColorKind, 0x00909599}},
    {Index(117), {kFixedColorKind, 0x00C5CFD6}},
    {Index(118), {kSystemColorKind, 0x0000000F}},
    {Index(119), {kFixedColorKind, 0x0098A6D4}},
    {Index(120), {kSystemColorKind, 0x00000012}},
    {Index(121), {kSystemColorKind, 0x00000012}},
    {Index(122), {kFixedColorKind, 0x006259B9}},
    {Index(123), {kFixedColorKind, 0x009BA1A5}},
    {Index(125), {kFixedColorKind, 0x00B2B8BD}},
    {Index(126), {kSystemColorKind, 0x0000000F}},
    {Index(127), {kFixedColorKind, 0x00ABB4B8}},
    {Index(128), {kFixedColorKind, 0x00B6BDC2}},
    {Index(104), {kFixedColorKind, 0x00FFDEA1}},
};
// clang-format on

template <class Row, size_t count>
constexpr int32_t CountOf(const Row (&)[count]) {
  // The count comes from the array's type, so a row added or removed is counted with no other
  // edit: 34 for kListRows, 49 for kDialogRows. A plain pointer does not match the parameter, so
  // passing one fails to compile instead of giving a wrong count.
  return static_cast<int32_t>(count);
}

// A category added here needs an entry array of its own above; the scheme row that refers to this
// array then takes the new count by itself.
const CategoryColors kPreloadCategories[] = {
    {"Dialog", kDialogRows, CountOf(kDialogRows)},
};
// "List" stands only here, so a search of the preload table alone does not find it.
const CategoryColors kOnDemandCategories[] = {
    {"List", kListRows, CountOf(kListRows)},
};

// Both scheme rows are named "Normal" and each brings one category, so the scheme is complete only
// when the two tables are taken together. A new name has to go into both rows, or the halves no
// longer belong to one scheme.
const SchemeColors kPreloadSchemes[] = {
    {"Normal", kPreloadCategories, CountOf(kPreloadCategories)},
};
const SchemeColors kOnDemandSchemes[] = {
    {"Normal", kOnDemandCategories, CountOf(kOnDemandCategories)},
};

// The first string is the same name that the scheme rows above carry, and has to stay in step with
// them; the second is only for display.
const SchemeNameEntry kSchemeNames[] = {
    // Display name: "hyoujun" (U+6A19 U+6E96), the Japanese word for
    // standard, in code page 932 (Shift-JIS). The host gets these bytes as
    // they are, so they must not be stored as UTF-8.
    {"Normal", "\x95\x57\x8F\x80"},
};

}  // namespace

// A const object at namespace scope is private to its source file by default. These three are
// visible to the linker because the included header declares them extern first.
const SchemeNameTable g_builtinSchemeNameTable = {kSchemeNames, CountOf(kSchemeNames)};
const SchemeTable g_builtinPreloadTable = {kPreloadSchemes, CountOf(kPreloadSchemes)};
const SchemeTable g_builtinOnDemandTable = {kOnDemandSchemes, CountOf(kOnDemandSchemes)};
