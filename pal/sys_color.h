// System colours: the colours of the user's display elements, by COLOR_*
// index, starting from Windows' default colours. One table per process.
#pragma once

#include "pal/types.h"

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30

// RGB: a COLORREF with red in the lowest byte.
#define RGB(r, g, b) \
  (static_cast<COLORREF>(static_cast<BYTE>(r)) | \
   (static_cast<COLORREF>(static_cast<BYTE>(g)) << 8) | \
   (static_cast<COLORREF>(static_cast<BYTE>(b)) << 16))

// GetSysColor: the present colour of display element `index`, as a COLORREF
// (0x00BBGGRR). An index outside the table answers 0.
DWORD GetSysColor(int index);

// SetSysColors: sets `count` display elements at once, element i taking the
// colour colors[i]. Elements outside the table are skipped. Answers TRUE, or
// FALSE for a positive count with a null array.
BOOL SetSysColors(int count, const INT* elements, const COLORREF* colors);
