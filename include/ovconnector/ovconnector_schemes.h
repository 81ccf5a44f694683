/*
 * ovconnector_schemes.h: three ready colour schemes for a host's own tables,
 * and the choice among them that follows the system's settings.
 *
 *   "Normal"        the built-in colours, every row of "Dialog" and "List"
 *   "HighContrast"  every row one of the system colours that a contrast
 *                   theme sets, so that the user's theme paints it
 *   "Dark"          fixed dark colours; each index stands against its
 *                   category's background at least as clearly as in Normal
 *
 * Install the three tables in a colour table, then choose:
 *
 *   table->SetSchemeNameTable(&OvSchemeNames);
 *   table->SetPreloadTable(&OvSchemePreload);
 *   table->SetOnDemandTable(&OvSchemeOnDemand);
 *   table->Initialize();
 *   table->SetScheme(OvSystemScheme());
 *
 * The tables are static constant data of this header, so they outlive every
 * colour table they are installed in. Each scheme keeps the built-in split:
 * "Dialog" in the preload table, "List" in the on-demand table. For C and
 * C++; the system reader links user32 and advapi32, which every Windows
 * program has.
 */
#ifndef OVCONNECTOR_SCHEMES_H
#define OVCONNECTOR_SCHEMES_H

#include <windows.h>

#include <ovconnector/ovconnector.h>

#define OV_SCHEME_NORMAL "Normal"
#define OV_SCHEME_HIGH_CONTRAST "HighContrast"
#define OV_SCHEME_DARK "Dark"

#ifdef __cplusplus
#define OV_SCHEME_INDEX_(index) static_cast<NCAColorIndex>(index)
#else
#define OV_SCHEME_INDEX_(index) ((NCAColorIndex)(index))
#endif
/* clang-format off */
#define OV_SCHEME_FIXED_(index, color) {OV_SCHEME_INDEX_(index), {OV_COLOR_KIND_FIXED, (color)}}
#define OV_SCHEME_SYSTEM_(index, system) {OV_SCHEME_INDEX_(index), {OV_COLOR_KIND_SYSTEM, (system)}}
/* clang-format on */
#define OV_SCHEME_COUNT_(rows) ((int)(sizeof(rows) / sizeof((rows)[0])))

/* One row a line, as the tables are read. */
/* clang-format off */
/*
 * Normal: the built-in rows as they are, in their stored order. A host's
 * preload table replaces the built-in one, so the three schemes carry Normal
 * too. Colours are COLORREFs, 0x00BBGGRR; the comment gives #RRGGBB.
 */
static const ColorEntry OvNormalDialogRows[] = {
    OV_SCHEME_SYSTEM_(1, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(3, COLOR_BTNFACE),
    OV_SCHEME_FIXED_(7, 0x007E8385),  /* #85837E */
    OV_SCHEME_FIXED_(9, 0x00D40000),  /* #0000D4 */
    OV_SCHEME_FIXED_(11, 0x00080080),  /* #800008 */
    OV_SCHEME_FIXED_(13, 0x00FFFFFF),  /* #FFFFFF */
    OV_SCHEME_FIXED_(15, 0x00FFFFFF),  /* #FFFFFF */
    OV_SCHEME_FIXED_(16, 0x007E8385),  /* #85837E */
    OV_SCHEME_FIXED_(17, 0x007E8385),  /* #85837E */
    OV_SCHEME_FIXED_(18, 0x00FFFFFF),  /* #FFFFFF */
    OV_SCHEME_FIXED_(20, 0x007E8385),  /* #85837E */
    OV_SCHEME_FIXED_(22, 0x00A2A4A8),  /* #A8A4A2 */
    OV_SCHEME_FIXED_(25, 0x00DADADC),  /* #DCDADA */
    OV_SCHEME_FIXED_(26, 0x00000000),  /* #000000 */
    OV_SCHEME_FIXED_(33, 0x00A2A4A8),  /* #A8A4A2 */
    OV_SCHEME_FIXED_(34, 0x00C7C9CC),  /* #CCC9C7 */
    OV_SCHEME_FIXED_(35, 0x00ECECED),  /* #EDECEC */
    OV_SCHEME_FIXED_(36, 0x00000000),  /* #000000 */
    OV_SCHEME_FIXED_(38, 0x00C7C9CC),  /* #CCC9C7 */
    OV_SCHEME_FIXED_(43, 0x00FFFFFF),  /* #FFFFFF */
    OV_SCHEME_FIXED_(44, 0x00000000),  /* #000000 */
    OV_SCHEME_FIXED_(89, 0x00B0B6B8),  /* #B8B6B0 */
    OV_SCHEME_FIXED_(90, 0x00FF9C9C),  /* #9C9CFF */
    OV_SCHEME_FIXED_(91, 0x00B0B6B8),  /* #B8B6B0 */
    OV_SCHEME_FIXED_(92, 0x00B0B6B8),  /* #B8B6B0 */
    OV_SCHEME_FIXED_(93, 0x00E8E8EA),  /* #EAE8E8 */
    OV_SCHEME_FIXED_(94, 0x00B0B6B8),  /* #B8B6B0 */
    OV_SCHEME_FIXED_(95, 0x00C5C7CD),  /* #CDC7C5 */
    OV_SCHEME_FIXED_(96, 0x00E8E8EA),  /* #EAE8E8 */
    OV_SCHEME_FIXED_(97, 0x00AAAAAA),  /* #AAAAAA */
    OV_SCHEME_FIXED_(98, 0x00C5C7CD),  /* #CDC7C5 */
    OV_SCHEME_FIXED_(99, 0x00DBDFE1),  /* #E1DFDB */
    OV_SCHEME_FIXED_(100, 0x00F4F4F4),  /* #F4F4F4 */
    OV_SCHEME_FIXED_(101, 0x00AAAAAA),  /* #AAAAAA */
    OV_SCHEME_FIXED_(102, 0x00FFFFFF),  /* #FFFFFF */
    OV_SCHEME_FIXED_(103, 0x00AAAAAA),  /* #AAAAAA */
    OV_SCHEME_FIXED_(116, 0x00909599),  /* #999590 */
    OV_SCHEME_FIXED_(117, 0x00C5CFD6),  /* #D6CFC5 */
    OV_SCHEME_SYSTEM_(118, COLOR_BTNFACE),
    OV_SCHEME_FIXED_(119, 0x0098A6D4),  /* #D4A698 */
    OV_SCHEME_SYSTEM_(120, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(121, COLOR_BTNTEXT),
    OV_SCHEME_FIXED_(122, 0x006259B9),  /* #B95962 */
    OV_SCHEME_FIXED_(123, 0x009BA1A5),  /* #A5A19B */
    OV_SCHEME_FIXED_(125, 0x00B2B8BD),  /* #BDB8B2 */
    OV_SCHEME_SYSTEM_(126, COLOR_BTNFACE),
    OV_SCHEME_FIXED_(127, 0x00ABB4B8),  /* #B8B4AB */
    OV_SCHEME_FIXED_(128, 0x00B6BDC2),  /* #C2BDB6 */
    OV_SCHEME_FIXED_(104, 0x00FFDEA1),  /* #A1DEFF */
};

static const ColorEntry OvNormalListRows[] = {
    OV_SCHEME_FIXED_(1, 0x0094999D),  /* #9D9994 */
    OV_SCHEME_FIXED_(2, 0x00FFFFFF),  /* #FFFFFF */
    OV_SCHEME_FIXED_(3, 0x00EDFBFF),  /* #FFFBED */
    OV_SCHEME_FIXED_(4, 0x00000000),  /* #000000 */
    OV_SCHEME_FIXED_(114, 0x00656A9C),  /* #9C6A65 */
    OV_SCHEME_FIXED_(115, 0x00FFFFFF),  /* #FFFFFF */
    OV_SCHEME_FIXED_(7, 0x008C9194),  /* #94918C */
    OV_SCHEME_FIXED_(8, 0x00B0B5B9),  /* #B9B5B0 */
    OV_SCHEME_FIXED_(10, 0x004D5BBE),  /* #BE5B4D */
    OV_SCHEME_FIXED_(11, 0x00080080),  /* #800008 */
    OV_SCHEME_FIXED_(12, 0x00606DB6),  /* #B66D60 */
    OV_SCHEME_FIXED_(13, 0x007D88B9),  /* #B9887D */
    OV_SCHEME_FIXED_(15, 0x00858E94),  /* #948E85 */
    OV_SCHEME_FIXED_(16, 0x00858E94),  /* #948E85 */
    OV_SCHEME_FIXED_(17, 0x00CBD5DC),  /* #DCD5CB */
    OV_SCHEME_FIXED_(18, 0x00000000),  /* #000000 */
    OV_SCHEME_FIXED_(33, 0x00B7C4CB),  /* #CBC4B7 */
    OV_SCHEME_FIXED_(37, 0x007080D3),  /* #D38070 */
    OV_SCHEME_FIXED_(38, 0x0092A0D7),  /* #D7A092 */
    OV_SCHEME_FIXED_(40, 0x00B7C4CB),  /* #CBC4B7 */
    OV_SCHEME_FIXED_(43, 0x00EDFBFF),  /* #FFFBED */
    OV_SCHEME_FIXED_(44, 0x00000000),  /* #000000 */
    OV_SCHEME_FIXED_(51, 0x00606DB6),  /* #B66D60 */
    OV_SCHEME_FIXED_(52, 0x007D88B9),  /* #B9887D */
    OV_SCHEME_FIXED_(53, 0x008C9194),  /* #94918C */
    OV_SCHEME_FIXED_(54, 0x008C9194),  /* #94918C */
    OV_SCHEME_FIXED_(55, 0x00CBD5DC),  /* #DCD5CB */
    OV_SCHEME_FIXED_(56, 0x00000000),  /* #000000 */
    OV_SCHEME_FIXED_(57, 0x008C9194),  /* #94918C */
    OV_SCHEME_FIXED_(58, 0x00CBD5DC),  /* #DCD5CB */
    OV_SCHEME_FIXED_(60, 0x00CBD5DC),  /* #DCD5CB */
    OV_SCHEME_FIXED_(61, 0x00000000),  /* #000000 */
    OV_SCHEME_FIXED_(62, 0x00EDFBFF),  /* #FFFBED */
    OV_SCHEME_FIXED_(63, 0x00000000),  /* #000000 */
};

/*
 * HighContrast: only the system colours a contrast theme sets, in the pairs
 * the theme makes legible. Dialog is button text on the button face, with
 * the link (9) in the hyperlink colour; List is window text on the window,
 * with the selection fill (114) and its text (115) in the highlight pair.
 * Every other index takes its category's text colour where its Normal colour
 * stands at 3:1 or more against the background, else the background itself.
 */
static const ColorEntry OvHighContrastDialogRows[] = {
    OV_SCHEME_SYSTEM_(1, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(3, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(7, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(9, COLOR_HOTLIGHT),
    OV_SCHEME_SYSTEM_(11, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(13, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(15, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(16, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(17, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(18, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(20, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(22, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(25, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(26, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(33, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(34, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(35, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(36, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(38, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(43, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(44, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(89, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(90, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(91, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(92, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(93, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(94, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(95, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(96, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(97, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(98, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(99, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(100, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(101, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(102, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(103, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(116, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(117, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(118, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(119, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(120, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(121, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(122, COLOR_BTNTEXT),
    OV_SCHEME_SYSTEM_(123, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(125, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(126, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(127, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(128, COLOR_BTNFACE),
    OV_SCHEME_SYSTEM_(104, COLOR_BTNFACE),
};

static const ColorEntry OvHighContrastListRows[] = {
    OV_SCHEME_SYSTEM_(1, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(2, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(3, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(4, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(114, COLOR_HIGHLIGHT),
    OV_SCHEME_SYSTEM_(115, COLOR_HIGHLIGHTTEXT),
    OV_SCHEME_SYSTEM_(7, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(8, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(10, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(11, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(12, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(13, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(15, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(16, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(17, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(18, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(33, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(37, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(38, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(40, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(43, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(44, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(51, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(52, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(53, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(54, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(55, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(56, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(57, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(58, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(60, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(61, COLOR_WINDOWTEXT),
    OV_SCHEME_SYSTEM_(62, COLOR_WINDOW),
    OV_SCHEME_SYSTEM_(63, COLOR_WINDOWTEXT),
};

/*
 * Dark: each Normal colour turned over in CIELAB, L' = 95 - 84 (L/100)^1.2
 * with its chroma times 0.9 (the system colours taken at Windows' defaults,
 * button face #F0F0F0, button text #000000), so that the Dialog background
 * is #282828, List's #1D1D1D and black text #F1F1F1. Fixed colours only:
 * the system colours stay light while the system is dark. Every index keeps
 * its WCAG 2 contrast class against its category's background (4.5:1 and
 * more stays so, 3:1 and more stays so).
 */
static const ColorEntry OvDarkDialogRows[] = {
    OV_SCHEME_FIXED_(1, 0x00282828),  /* #282828 */
    OV_SCHEME_FIXED_(3, 0x00282828),  /* #282828 */
    OV_SCHEME_FIXED_(7, 0x007D8183),  /* #83817D */
    OV_SCHEME_FIXED_(9, 0x00FF9DD8),  /* #D89DFF */
    OV_SCHEME_FIXED_(11, 0x008BA1FF),  /* #FFA18B */
    OV_SCHEME_FIXED_(13, 0x001D1D1D),  /* #1D1D1D */
    OV_SCHEME_FIXED_(15, 0x001D1D1D),  /* #1D1D1D */
    OV_SCHEME_FIXED_(16, 0x007D8183),  /* #83817D */
    OV_SCHEME_FIXED_(17, 0x007D8183),  /* #83817D */
    OV_SCHEME_FIXED_(18, 0x001D1D1D),  /* #1D1D1D */
    OV_SCHEME_FIXED_(20, 0x007D8183),  /* #83817D */
    OV_SCHEME_FIXED_(22, 0x00626467),  /* #676462 */
    OV_SCHEME_FIXED_(25, 0x0038383A),  /* #3A3838 */
    OV_SCHEME_FIXED_(26, 0x00F1F1F1),  /* #F1F1F1 */
    OV_SCHEME_FIXED_(33, 0x00626467),  /* #676462 */
    OV_SCHEME_FIXED_(34, 0x00444548),  /* #484544 */
    OV_SCHEME_FIXED_(35, 0x002B2B2C),  /* #2C2B2B */
    OV_SCHEME_FIXED_(36, 0x00F1F1F1),  /* #F1F1F1 */
    OV_SCHEME_FIXED_(38, 0x00444548),  /* #484544 */
    OV_SCHEME_FIXED_(43, 0x001D1D1D),  /* #1D1D1D */
    OV_SCHEME_FIXED_(44, 0x00F1F1F1),  /* #F1F1F1 */
    OV_SCHEME_FIXED_(89, 0x00515657),  /* #575651 */
    OV_SCHEME_FIXED_(90, 0x00AD5B57),  /* #575BAD */
    OV_SCHEME_FIXED_(91, 0x00515657),  /* #575651 */
    OV_SCHEME_FIXED_(92, 0x00515657),  /* #575651 */
    OV_SCHEME_FIXED_(93, 0x002E2E2F),  /* #2F2E2E */
    OV_SCHEME_FIXED_(94, 0x00515657),  /* #575651 */
    OV_SCHEME_FIXED_(95, 0x0045464A),  /* #4A4645 */
    OV_SCHEME_FIXED_(96, 0x002E2E2F),  /* #2F2E2E */
    OV_SCHEME_FIXED_(97, 0x00606060),  /* #606060 */
    OV_SCHEME_FIXED_(98, 0x0045464A),  /* #4A4645 */
    OV_SCHEME_FIXED_(99, 0x00323536),  /* #363532 */
    OV_SCHEME_FIXED_(100, 0x00252525),  /* #252525 */
    OV_SCHEME_FIXED_(101, 0x00606060),  /* #606060 */
    OV_SCHEME_FIXED_(102, 0x001D1D1D),  /* #1D1D1D */
    OV_SCHEME_FIXED_(103, 0x00606060),  /* #606060 */
    OV_SCHEME_FIXED_(116, 0x006D7174),  /* #74716D */
    OV_SCHEME_FIXED_(117, 0x00394045),  /* #454039 */
    OV_SCHEME_FIXED_(118, 0x00282828),  /* #282828 */
    OV_SCHEME_FIXED_(119, 0x00475276),  /* #765247 */
    OV_SCHEME_FIXED_(120, 0x00F1F1F1),  /* #F1F1F1 */
    OV_SCHEME_FIXED_(121, 0x00F1F1F1),  /* #F1F1F1 */
    OV_SCHEME_FIXED_(122, 0x007973CC),  /* #CC7379 */
    OV_SCHEME_FIXED_(123, 0x0062676A),  /* #6A6762 */
    OV_SCHEME_FIXED_(125, 0x004E5357),  /* #57534E */
    OV_SCHEME_FIXED_(126, 0x00282828),  /* #282828 */
    OV_SCHEME_FIXED_(127, 0x0050575A),  /* #5A5750 */
    OV_SCHEME_FIXED_(128, 0x004A4F53),  /* #534F4A */
    OV_SCHEME_FIXED_(104, 0x005A4200),  /* #00425A */
};

static const ColorEntry OvDarkListRows[] = {
    OV_SCHEME_FIXED_(1, 0x00696D71),  /* #716D69 */
    OV_SCHEME_FIXED_(2, 0x001D1D1D),  /* #1D1D1D */
    OV_SCHEME_FIXED_(3, 0x00182023),  /* #232018 */
    OV_SCHEME_FIXED_(4, 0x00F1F1F1),  /* #F1F1F1 */
    OV_SCHEME_FIXED_(114, 0x007C81B0),  /* #B0817C */
    OV_SCHEME_FIXED_(115, 0x001D1D1D),  /* #1D1D1D */
    OV_SCHEME_FIXED_(7, 0x00707577),  /* #777570 */
    OV_SCHEME_FIXED_(8, 0x00525659),  /* #595652 */
    OV_SCHEME_FIXED_(10, 0x006371CD),  /* #CD7163 */
    OV_SCHEME_FIXED_(11, 0x008BA1FF),  /* #FFA18B */
    OV_SCHEME_FIXED_(12, 0x006773B5),  /* #B57367 */
    OV_SCHEME_FIXED_(13, 0x00606993),  /* #936960 */
    OV_SCHEME_FIXED_(15, 0x006F777C),  /* #7C776F */
    OV_SCHEME_FIXED_(16, 0x006F777C),  /* #7C776F */
    OV_SCHEME_FIXED_(17, 0x00343B40),  /* #403B34 */
    OV_SCHEME_FIXED_(18, 0x00F1F1F1),  /* #F1F1F1 */
    OV_SCHEME_FIXED_(33, 0x003F494E),  /* #4E493F */
    OV_SCHEME_FIXED_(37, 0x00515EA4),  /* #A45E51 */
    OV_SCHEME_FIXED_(38, 0x0048537E),  /* #7E5348 */
    OV_SCHEME_FIXED_(40, 0x003F494E),  /* #4E493F */
    OV_SCHEME_FIXED_(43, 0x00182023),  /* #232018 */
    OV_SCHEME_FIXED_(44, 0x00F1F1F1),  /* #F1F1F1 */
    OV_SCHEME_FIXED_(51, 0x006773B5),  /* #B57367 */
    OV_SCHEME_FIXED_(52, 0x00606993),  /* #936960 */
    OV_SCHEME_FIXED_(53, 0x00707577),  /* #777570 */
    OV_SCHEME_FIXED_(54, 0x00707577),  /* #777570 */
    OV_SCHEME_FIXED_(55, 0x00343B40),  /* #403B34 */
    OV_SCHEME_FIXED_(56, 0x00F1F1F1),  /* #F1F1F1 */
    OV_SCHEME_FIXED_(57, 0x00707577),  /* #777570 */
    OV_SCHEME_FIXED_(58, 0x00343B40),  /* #403B34 */
    OV_SCHEME_FIXED_(60, 0x00343B40),  /* #403B34 */
    OV_SCHEME_FIXED_(61, 0x00F1F1F1),  /* #F1F1F1 */
    OV_SCHEME_FIXED_(62, 0x00182023),  /* #232018 */
    OV_SCHEME_FIXED_(63, 0x00F1F1F1),  /* #F1F1F1 */
};
/* clang-format on */

static const CategoryColors OvSchemeNormalPreload[] = {
    {"Dialog", OvNormalDialogRows, OV_SCHEME_COUNT_(OvNormalDialogRows)}};
static const CategoryColors OvSchemeNormalOnDemand[] = {
    {"List", OvNormalListRows, OV_SCHEME_COUNT_(OvNormalListRows)}};
static const CategoryColors OvSchemeHighContrastPreload[] = {
    {"Dialog", OvHighContrastDialogRows, OV_SCHEME_COUNT_(OvHighContrastDialogRows)}};
static const CategoryColors OvSchemeHighContrastOnDemand[] = {
    {"List", OvHighContrastListRows, OV_SCHEME_COUNT_(OvHighContrastListRows)}};
static const CategoryColors OvSchemeDarkPreload[] = {
    {"Dialog", OvDarkDialogRows, OV_SCHEME_COUNT_(OvDarkDialogRows)}};
static const CategoryColors OvSchemeDarkOnDemand[] = {
    {"List", OvDarkListRows, OV_SCHEME_COUNT_(OvDarkListRows)}};

static const SchemeColors OvSchemePreloadRows[] = {
    {OV_SCHEME_NORMAL, OvSchemeNormalPreload, 1},
    {OV_SCHEME_HIGH_CONTRAST, OvSchemeHighContrastPreload, 1},
    {OV_SCHEME_DARK, OvSchemeDarkPreload, 1},
};
static const SchemeColors OvSchemeOnDemandRows[] = {
    {OV_SCHEME_NORMAL, OvSchemeNormalOnDemand, 1},
    {OV_SCHEME_HIGH_CONTRAST, OvSchemeHighContrastOnDemand, 1},
    {OV_SCHEME_DARK, OvSchemeDarkOnDemand, 1},
};

/* The preload table: each scheme's "Dialog", built when the scheme is loaded. */
static const SchemeTable OvSchemePreload = {OvSchemePreloadRows, 3};
/* The on-demand table: each scheme's "List", built at its first query. The
 * colour table's GetSchemeIndex looks schemes up here. */
static const SchemeTable OvSchemeOnDemand = {OvSchemeOnDemandRows, 3};

/* The display names are Shift-JIS text (code page 932), handed to the host
 * byte for byte, as the built-in one is; written as octal escapes, which
 * end after three digits. */
static const SchemeNameEntry OvSchemeNameRows[] = {
    {OV_SCHEME_NORMAL, "\225\127\217\200"}, /* 標準 */
    {OV_SCHEME_HIGH_CONTRAST,
     "\203\156\203\103 \203\122\203\223\203\147\203\211\203\130\203\147"}, /* ハイ コントラスト */
    {OV_SCHEME_DARK, "\203\137\201\133\203\116"},                          /* ダーク */
};
static const SchemeNameTable OvSchemeNames = {OvSchemeNameRows, 3};

#undef OV_SCHEME_INDEX_
#undef OV_SCHEME_FIXED_
#undef OV_SCHEME_SYSTEM_
#undef OV_SCHEME_COUNT_

/*
 * The scheme for the user's settings: HighContrast while high contrast is on
 * (highContrast not 0), else Dark when apps are to be dark (appsUseLightTheme
 * 0), else Normal (appsUseLightTheme 1, or -1 when the system has no such
 * setting).
 */
static __inline const char* OvChooseScheme(int highContrast, int appsUseLightTheme) {
  if (highContrast != 0) {
    return OV_SCHEME_HIGH_CONTRAST;
  }
  return appsUseLightTheme == 0 ? OV_SCHEME_DARK : OV_SCHEME_NORMAL;
}

/* The system reader needs the Windows API; the tables and the choice above
 * are plain data and logic. */
#ifdef _WIN32

#ifdef _MSC_VER
#pragma comment(lib, "user32.lib")
#pragma comment(lib, "advapi32.lib")
#endif

/* Whether the user's high-contrast theme is on: 1 or 0. */
static __inline int OvHighContrastOn(void) {
  HIGHCONTRASTW state;
  ZeroMemory(&state, sizeof state);
  state.cbSize = sizeof state;
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof state, &state, 0)) {
    return 0;
  }
  return (state.dwFlags & HCF_HIGHCONTRASTON) != 0 ? 1 : 0;
}

/* The user's "apps use the light theme" setting, AppsUseLightTheme under
 * HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize: 1 light,
 * 0 dark, -1 when the value is absent or not a DWORD (Windows before 10). */
static __inline int OvAppsUseLightTheme(void) {
  HKEY key = NULL;
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  LONG status;
  if (RegOpenKeyExW(HKEY_CURRENT_USER,
                    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return -1;
  }
  status = RegQueryValueExW(key, L"AppsUseLightTheme", NULL, &type, (LPBYTE)&value, &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) {
    return -1;
  }
  return value != 0 ? 1 : 0;
}

/* The scheme for the user's settings as the system has them now. Read it
 * again when the settings change: the answer is never kept. */
static __inline const char* OvSystemScheme(void) {
  return OvChooseScheme(OvHighContrastOn(), OvAppsUseLightTheme());
}

#endif /* _WIN32 */

#endif /* OVCONNECTOR_SCHEMES_H */
