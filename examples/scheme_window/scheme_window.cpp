// scheme_window: a host's window that paints the connector's "Dialog" and
// "List" colours through the SDK's schemes and follows the system while it
// runs: high contrast on or off, apps light or dark.
//
//   scheme_window.exe [--scheme NAME] [--contrast-theme] [--close-after MS]
//
// --scheme keeps one scheme whatever the system says (the schemes shown side
// by side, say); --contrast-theme gives the system colours the values of
// Windows' black contrast theme while the window runs and puts the old ones
// back when it closes, for a system that has no contrast theme to switch on
// (Wine); --close-after closes the window that long after it was first
// painted. Each change of scheme prints "scheme NAME", each paint that
// follows one "painted NAME", on standard output.
#include <windows.h>
#include <dwmapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include <initguid.h>
#include <ovconnector/ovconnector.h>
#include <ovconnector/ovconnector_schemes.h>

namespace {

const wchar_t kWindowClass[] = L"OVConnectorSchemeWindow";
const wchar_t kTitle[] = L"OVConnector schemes";
const int kClientWidth = 600;
const int kClientHeight = 380;
const int kHighestIndex = 128;  // the indices this host asks for run from 1

// Posted to ourselves once per burst of settings messages.
const UINT kRecheckScheme = WM_APP + 1;
const UINT_PTR kCloseTimer = 1;

// The immersive dark mode attribute: 20 from Windows 10 2004, 19 before it.
const DWORD kDarkModeAttribute = 20;
const DWORD kDarkModeAttributeBefore2004 = 19;

struct WindowState {
  IColorTable* table = nullptr;  // our own table, one reference, released at the end
  BSTR dialog = nullptr;
  BSTR list = nullptr;
  const char* fixedScheme = nullptr;  // null: follow the system
  bool recheckPosted = false;
  bool paintPending = true;  // a paint after a change of scheme is reported
  UINT closeAfter = 0;       // milliseconds; 0 keeps the window open
  bool contrastTheme = false;
};

// The system colours a contrast theme sets, and the values of Windows' black
// one.
const int kThemeColors[] = {COLOR_WINDOW,    COLOR_WINDOWTEXT,    COLOR_HOTLIGHT, COLOR_GRAYTEXT,
                            COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_BTNTEXT,  COLOR_BTNFACE};
const COLORREF kBlackTheme[] = {RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 255, 0),
                                RGB(63, 242, 63),   RGB(26, 235, 255),  RGB(0, 0, 0),
                                RGB(255, 255, 255), RGB(0, 0, 0)};
const int kThemeColorCount = 8;

WindowState g_state;

void UseDarkTitleBar(HWND window, bool dark) {
  const BOOL value = dark ? TRUE : FALSE;
  if (FAILED(DwmSetWindowAttribute(window, kDarkModeAttribute, &value, sizeof value))) {
    DwmSetWindowAttribute(window, kDarkModeAttributeBefore2004, &value, sizeof value);
  }
}

// Switches the table to the scheme when it is another one, and repaints; the
// title bar follows a dark scheme.
void ApplyScheme(HWND window, IColorTable* table, const char* scheme) {
  if (std::strcmp(table->GetScheme(), scheme) != 0 && table->SetScheme(scheme) == 1) {
    InvalidateRect(window, nullptr, TRUE);
  }
  UseDarkTitleBar(window, std::strcmp(table->GetScheme(), OV_SCHEME_DARK) == 0);
}

// The scheme to show: the one asked for with --scheme, else the system's,
// read afresh.
const char* WantedScheme() {
  return g_state.fixedScheme != nullptr ? g_state.fixedScheme : OvSystemScheme();
}

// "ImmersiveColorSet" comes with a change of the apps' light or dark theme
// (and of the accent colour); SPI_SETHIGHCONTRAST with high contrast.
bool ColorSettingChanged(WPARAM wParam, LPARAM lParam) {
  const wchar_t* area = reinterpret_cast<const wchar_t*>(lParam);
  return wParam == SPI_SETHIGHCONTRAST ||
         (area != nullptr && std::wcscmp(area, L"ImmersiveColorSet") == 0);
}

// The colour of an index, or false when the category has none for it.
bool ColorOf(BSTR category, int index, COLORREF* color) {
  return g_state.table->GetColor(category, static_cast<NCAColorIndex>(index), color) == 1;
}

COLORREF ColorOr(BSTR category, int index, COLORREF fallback) {
  COLORREF color = fallback;
  return ColorOf(category, index, &color) ? color : fallback;
}

void Fill(HDC dc, const RECT& area, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

void Text(HDC dc, int x, int y, COLORREF color, const wchar_t* text) {
  SetTextColor(dc, color);
  TextOutW(dc, x, y, text, static_cast<int>(std::wcslen(text)));
}

// One category's panel: its background, a heading in its text colour, its
// special rows, and a swatch of every index it answers, framed in the text
// colour so that a swatch the colour of the background still shows.
void PaintPanel(HDC dc, const RECT& panel, BSTR category, int background, int text,
                const wchar_t* heading) {
  const COLORREF back = ColorOr(category, background, RGB(255, 255, 255));
  const COLORREF ink = ColorOr(category, text, RGB(0, 0, 0));
  Fill(dc, panel, back);
  wchar_t line[96];
  std::swprintf(line, 96, L"%ls, scheme %hs", heading, g_state.table->GetScheme());
  Text(dc, panel.left + 12, panel.top + 10, ink, line);

  std::vector<int> indices;
  for (int index = 1; index <= kHighestIndex; ++index) {
    COLORREF color = 0;
    if (ColorOf(category, index, &color)) {
      indices.push_back(index);
    }
  }
  const int columns = 7;
  const int size = 30;
  const int gap = 8;
  HBRUSH frame = CreateSolidBrush(ink);
  for (size_t i = 0; i < indices.size(); ++i) {
    const int x = panel.left + 12 + static_cast<int>(i % columns) * (size + gap);
    const int y = panel.top + 80 + static_cast<int>(i / columns) * (size + gap);
    const RECT swatch = {x, y, x + size, y + size};
    Fill(dc, swatch, ColorOr(category, indices[i], back));
    FrameRect(dc, &swatch, frame);
  }
  DeleteObject(frame);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  const int middle = (client.left + client.right) / 2;

  const RECT dialog = {client.left, client.top, middle, client.bottom};
  PaintPanel(dc, dialog, g_state.dialog, 1, 120, L"Dialog");
  Text(dc, dialog.left + 12, dialog.top + 34, ColorOr(g_state.dialog, 9, RGB(0, 0, 255)),
       L"A link (index 9)");

  const RECT list = {middle, client.top, client.right, client.bottom};
  PaintPanel(dc, list, g_state.list, 2, 4, L"List");
  const RECT selected = {list.left + 8, list.top + 32, list.right - 8, list.top + 56};
  Fill(dc, selected, ColorOr(g_state.list, 114, RGB(0, 0, 128)));
  Text(dc, selected.left + 4, selected.top + 4, ColorOr(g_state.list, 115, RGB(255, 255, 255)),
       L"A selected row (114 and 115)");
  EndPaint(window, &paint);

  if (g_state.paintPending) {
    g_state.paintPending = false;
    std::printf("painted %s\n", g_state.table->GetScheme());
    std::fflush(stdout);
    if (g_state.closeAfter > 0) {
      SetTimer(window, kCloseTimer, g_state.closeAfter, nullptr);
    }
  }
}

void ReportScheme(const char* before) {
  if (before == nullptr || std::strcmp(before, g_state.table->GetScheme()) != 0) {
    std::printf("scheme %s\n", g_state.table->GetScheme());
    std::fflush(stdout);
    g_state.paintPending = true;
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTINGCHANGE:
      // A theme change comes as a burst of messages, and the last of them
      // sometimes never comes: one re-check, posted once, reads the settings
      // as they stand when the burst is over.
      if (ColorSettingChanged(wParam, lParam) && !g_state.recheckPosted) {
        g_state.recheckPosted = PostMessageW(window, kRecheckScheme, 0, 0) != FALSE;
      }
      return 0;
    case kRecheckScheme: {
      g_state.recheckPosted = false;
      // Copied: the table's text changes with its scheme.
      char before[32];
      std::snprintf(before, sizeof before, "%s", g_state.table->GetScheme());
      ApplyScheme(window, g_state.table, WantedScheme());
      ReportScheme(before);  // this sample's line on standard output
      return 0;
    }
    case WM_SYSCOLORCHANGE:
      // System-colour rows are read at every query: painting again is all it
      // takes. (A window with common controls forwards this message to them.)
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills every pixel
    case WM_PAINT: Paint(window); return 0;
    case WM_TIMER:
      if (wParam == kCloseTimer) {
        DestroyWindow(window);
      }
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

bool ParseArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scheme") == 0 && i + 1 < argc) {
      g_state.fixedScheme = argv[++i];
    } else if (std::strcmp(argv[i], "--contrast-theme") == 0) {
      g_state.contrastTheme = true;
    } else if (std::strcmp(argv[i], "--close-after") == 0 && i + 1 < argc) {
      g_state.closeAfter = static_cast<UINT>(std::strtoul(argv[++i], nullptr, 10));
    } else {
      std::fprintf(stderr,
                   "usage: scheme_window [--scheme NAME] [--contrast-theme] [--close-after MS]\n");
      return false;
    }
  }
  return true;
}

// A table of our own with the SDK's schemes installed, its scheme chosen.
IColorTable* MakeTable() {
  IColorTable* table = nullptr;
  const HRESULT hr = CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(&table));
  if (FAILED(hr) || table == nullptr) {
    std::fprintf(stderr, "scheme_window: no colour table (CoCreateInstance answered 0x%08lX)\n",
                 static_cast<unsigned long>(hr));
    return nullptr;
  }
  table->SetSchemeNameTable(&OvSchemeNames);
  table->SetPreloadTable(&OvSchemePreload);
  table->SetOnDemandTable(&OvSchemeOnDemand);
  if (table->Initialize() != 1) {
    std::fprintf(stderr, "scheme_window: the schemes did not load\n");
    table->Release();
    return nullptr;
  }
  return table;
}

int RunWindow(HINSTANCE instance) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kWindowClass;
  if (RegisterClassW(&windowClass) == 0) {
    return 1;
  }
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame = {0, 0, kClientWidth, kClientHeight};
  AdjustWindowRect(&frame, style, FALSE);
  HWND window = CreateWindowExW(0, kWindowClass, kTitle, style, 0, 0, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "scheme_window: no window (error %lu; is there a display?)\n",
                 static_cast<unsigned long>(GetLastError()));
    return 1;
  }
  ApplyScheme(window, g_state.table, WantedScheme());
  ReportScheme(nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ParseArguments(argc, argv)) {
    return 2;
  }
  if (FAILED(CoInitialize(nullptr))) {
    return 1;
  }
  int status = 1;
  g_state.table = MakeTable();
  g_state.dialog = SysAllocString(L"Dialog");
  g_state.list = SysAllocString(L"List");
  if (g_state.table != nullptr && g_state.dialog != nullptr && g_state.list != nullptr) {
    COLORREF saved[kThemeColorCount];
    for (int i = 0; i < kThemeColorCount; ++i) {
      saved[i] = GetSysColor(kThemeColors[i]);
    }
    if (g_state.contrastTheme) {
      SetSysColors(kThemeColorCount, kThemeColors, kBlackTheme);
    }
    status = RunWindow(GetModuleHandleW(nullptr));
    if (g_state.contrastTheme) {
      SetSysColors(kThemeColorCount, kThemeColors, saved);
    }
  }
  SysFreeString(g_state.dialog);
  SysFreeString(g_state.list);
  if (g_state.table != nullptr) {
    g_state.table->Release();
  }
  CoUninitialize();
  return status;
}
