#include "bench/reference_rows.h"

// The built-in "Dialog" and "List" rows, typed here independently of the
// library's own tables, so that the peer answers from the same data and the
// benchmark can check that every query it times is answered as it should be.

namespace {

constexpr ColorEntry Row(int32_t index, DWORD kind, DWORD value) {
  return ColorEntry{static_cast<NCAColorIndex>(index), ColorParam{kind, value}};
}

const ColorEntry kListRows[] = {
    Row(1, 0, 0x0094999D),
    Row(2, 0, 0x00FFFFFF),
    Row(3, 0, 0x00EDFBFF),
    Row(4, 0, 0x00000000),
    Row(114, 0, 0x00656A9C),
    Row(115, 0, 0x00FFFFFF),
    Row(7, 0, 0x008C9194),
    Row(8, 0, 0x00B0B5B9),
    Row(10, 0, 0x004D5BBE),
    Row(11, 0, 0x00080080),
    Row(12, 0, 0x00606DB6),
    Row(13, 0, 0x007D88B9),
    Row(15, 0, 0x00858E94),
    Row(16, 0, 0x00858E94),
    Row(17, 0, 0x00CBD5DC),
    Row(18, 0, 0x00000000),
    Row(33, 0, 0x00B7C4CB),
    Row(37, 0, 0x007080D3),
    Row(38, 0, 0x0092A0D7),
    Row(40, 0, 0x00B7C4CB),
    Row(43, 0, 0x00EDFBFF),
    Row(44, 0, 0x00000000),
    Row(51, 0, 0x00606DB6),
    Row(52, 0, 0x007D88B9),
    Row(53, 0, 0x008C9194),
    Row(54, 0, 0x008C9194),
    Row(55, 0, 0x00CBD5DC),
    Row(56, 0, 0x00000000),
    Row(57, 0, 0x008C9194),
    Row(58, 0, 0x00CBD5DC),
    Row(60, 0, 0x00CBD5DC),
    Row(61, 0, 0x00000000),
    Row(62, 0, 0x00EDFBFF),
    Row(63, 0, 0x00000000),
};

const ColorEntry kDialogRows[] = {
    Row(1, 1, 0x0000000F),
    Row(3, 1, 0x0000000F),
    Row(7, 0, 0x007E8385),
    Row(9, 0, 0x00D40000),
    Row(11, 0, 0x00080080),
    Row(13, 0, 0x00FFFFFF),
    Row(15, 0, 0x00FFFFFF),
    Row(16, 0, 0x007E8385),
    Row(17, 0, 0x007E8385),
    Row(18, 0, 0x00FFFFFF),
    Row(20, 0, 0x007E8385),
    Row(22, 0, 0x00A2A4A8),
    Row(25, 0, 0x00DADADC),
    Row(26, 0, 0x00000000),
    Row(33, 0, 0x00A2A4A8),
    Row(34, 0, 0x00C7C9CC),
    Row(35, 0, 0x00ECECED),
    Row(36, 0, 0x00000000),
    Row(38, 0, 0x00C7C9CC),
    Row(43, 0, 0x00FFFFFF),
    Row(44, 0, 0x00000000),
    Row(89, 0, 0x00B0B6B8),
    Row(90, 0, 0x00FF9C9C),
    Row(91, 0, 0x00B0B6B8),
    Row(92, 0, 0x00B0B6B8),
    Row(93, 0, 0x00E8E8EA),
    Row(94, 0, 0x00B0B6B8),
    Row(95, 0, 0x00C5C7CD),
    Row(96, 0, 0x00E8E8EA),
    Row(97, 0, 0x00AAAAAA),
    Row(98, 0, 0x00C5C7CD),
    Row(99, 0, 0x00DBDFE1),
    Row(100, 0, 0x00F4F4F4),
    Row(101, 0, 0x00AAAAAA),
    Row(102, 0, 0x00FFFFFF),
    Row(103, 0, 0x00AAAAAA),
    Row(116, 0, 0x00909599),
    Row(117, 0, 0x00C5CFD6),
    Row(118, 1, 0x0000000F),
    Row(119, 0, 0x0098A6D4),
    Row(120, 1, 0x00000012),
    Row(121, 1, 0x00000012),
    Row(122, 0, 0x006259B9),
    Row(123, 0, 0x009BA1A5),
    Row(125, 0, 0x00B2B8BD),
    Row(126, 1, 0x0000000F),
    Row(127, 0, 0x00ABB4B8),
    Row(128, 0, 0x00B6BDC2),
    Row(104, 0, 0x00FFDEA1),
};

const CategoryColors kCategories[] = {
    {"Dialog", kDialogRows, static_cast<int32_t>(sizeof(kDialogRows) / sizeof(kDialogRows[0]))},
    {"List", kListRows, static_cast<int32_t>(sizeof(kListRows) / sizeof(kListRows[0]))},
};

}  // namespace

const SchemeColors kReferenceScheme = {
    "Normal", kCategories, static_cast<int32_t>(sizeof(kCategories) / sizeof(kCategories[0]))};
