// The Win32 window at the display scale tests/win32/at_dpi.sh sets (RIEGENLOS_TEST_DPI): every
// place and size of the design, and every font, scaled by DPI / 96; every caption whole, also
// where the design's narrow face is missing (tests/win32/without_narrow_faces.sh).
#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "app/unit1.h"
#include "app/window_design.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_grid.h"
#include "platform/win32/win32_support.h"
#include "platform/win32/win32_window.h"
#include "platform/windows/wide.h"
#include "recording_services.h"
#include "win32_input.h"

namespace {
TRect PlaceOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The program's window, shown.
struct ShownWindow {
  ShownWindow() {
    window.Show();
    user.Pump();
  }
  struct Com {
    Com() { CoInitialize(nullptr); }  // COM runs for the window's life, as in the program
    ~Com() { CoUninitialize(); }
  } com;
  Win32ApplicationPeer toolkit;
  RecordingClock clock;
  TForm1 form{{.clock = &clock}};
  Win32Window window{form};
  Win32Input user{window};
};

// Every caption of the window whole in its control; a radio button's circle, drawn at the
// screen's scale whatever the layout's, takes room beside its caption.
void ExpectEveryCaptionWhole(const Win32Window& window) {
  const UINT screenDpi = GetDpiForWindow(window.Hwnd());
  for (const ControlDesign& d : kControlDesigns) {
    if (d.caption.empty() || !d.visible) continue;
    SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(DpiOf(window.Hwnd())) + " DPI");
    const HWND hwnd = window.Window(std::string(d.name));
    RECT client;
    GetClientRect(hwnd, &client);
    const int room =
        client.right -
        (d.name.starts_with("Radio") ? GetSystemMetricsForDpi(SM_CXMENUCHECK, screenDpi) : 0);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    EXPECT_LE(TextWidth(hwnd, font), room) << "the caption whole";
  }
}

// Texts whole in the tables past the text's indent of 3 design pixels, as the narrow face sets
// them: the longest row caption the program writes, and a name of ten letters. A table has no
// caption to fit, so without the narrow face its font must be as narrow by itself.
void ExpectTheTablesTextsWhole(const Win32Window& window) {
  const struct {
    const char* table;
    int col;
    const wchar_t* text;
  } texts[] = {{"StringGrid2", 0, L"Gruppe 17:"}, {"StringGrid1", 1, L"Maximilian"}};
  for (const auto& t : texts) {
    auto& table = *dynamic_cast<GridWindow*>(Win32Control::Of(window.Window(t.table)));
    const RECT cell = table.CellRect(t.col, 0);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(table.Editor(), WM_GETFONT, 0, 0));
    const int width = AskWithFont(table.Hwnd(), font, [&t](HDC dc) {
      SIZE extent = {};
      GetTextExtentPoint32W(dc, t.text, lstrlenW(t.text), &extent);
      return static_cast<int>(extent.cx);
    });
    EXPECT_LE(width, cell.right - cell.left - Scaled(3, DpiOf(table.Hwnd())))
        << Utf8(t.text) << " at " << DpiOf(table.Hwnd()) << " DPI";
  }
}

// A long name in the class list: no scroll bar sideways, as at 96 DPI.
void ExpectNoScrollBarSideways(TForm1& form, const Win32Window& window, Win32Input& user) {
  form.StringGrid1.SetCell(1, 1, "Jörg Weiß");
  user.Pump();
  EXPECT_FALSE(GetWindowLongW(window.Window("StringGrid1"), GWL_STYLE) & WS_HSCROLL);
}

}  // namespace

TEST(Win32Dpi, TheDesignScalesWithTheDisplayAndEveryCaptionFits) {
  const char* setting = std::getenv("RIEGENLOS_TEST_DPI");
  ASSERT_NE(setting, nullptr) << "run by tests/win32/at_dpi.sh";
  const UINT dpi = static_cast<UINT>(std::atoi(setting));
  ShownWindow shown;
  TForm1& form = shown.form;
  Win32Window& window = shown.window;
  Win32Input& user = shown.user;
  ASSERT_EQ(DpiOf(window.Hwnd()), dpi) << "the display's scale reached the window";

  // The client area and two controls at each scale, by hand: pixels × DPI / 96, rounded down.
  struct Expected {
    UINT dpi;
    TRect client, ende, classList;
  };
  const Expected table[] = {
      {96, {0, 0, 903, 614}, {584, 20, 140, 30}, {8, 8, 96, 576}},
      {120, {0, 0, 1128, 767}, {730, 25, 175, 37}, {10, 10, 120, 720}},
      {144, {0, 0, 1354, 921}, {876, 30, 210, 45}, {12, 12, 144, 864}},
      {192, {0, 0, 1806, 1228}, {1168, 40, 280, 60}, {16, 16, 192, 1152}},
  };
  const auto expected = std::find_if(std::begin(table), std::end(table),
                                     [dpi](const Expected& e) { return e.dpi == dpi; });
  ASSERT_NE(expected, std::end(table)) << "no sizes for " << dpi << " DPI";
  RECT client;
  GetClientRect(window.Hwnd(), &client);
  EXPECT_EQ(client.right, expected->client.width);
  EXPECT_EQ(client.bottom, expected->client.height);
  EXPECT_TRUE(PlaceOf(window.Window("Button2")) == expected->ende);
  EXPECT_TRUE(PlaceOf(window.Window("StringGrid1")) == expected->classList);
  const auto scaled = [dpi](int pixels) { return static_cast<int>(pixels * dpi / 96); };
  for (const ControlDesign& d : kControlDesigns) {
    SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(dpi) + " DPI");
    const HWND hwnd = window.Window(std::string(d.name));
    const TRect place = PlaceOf(hwnd);
    EXPECT_NEAR(place.left, scaled(d.bounds.left), 1);
    EXPECT_NEAR(place.top, scaled(d.bounds.top), 1);
    EXPECT_NEAR(place.width, scaled(d.bounds.width), 1);
    EXPECT_NEAR(place.height, scaled(d.bounds.height), 1);
    if (d.font.height > 0) {
      LOGFONTW font;
      GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
      // A caption the scaled font would cut gets narrower letters, not smaller ones.
      EXPECT_EQ(-font.lfHeight, scaled(d.font.height));
    }
  }
  ExpectEveryCaptionWhole(window);
  ExpectTheTablesTextsWhole(window);
  ExpectNoScrollBarSideways(form, window, user);
}

// "Regeln für die Gruppen" at each scale: every button's and the check box's caption whole, as in
// the window ("Alle Regeln löschen" lost its last letter at 120 DPI).
TEST(Win32Dpi, EveryCaptionOfTheRulesDialogFits) {
  ShownWindow shown;
  const UINT dpi = DpiOf(shown.window.Hwnd());
  int measured = 0;
  const auto measure = [&](HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t kind[16] = {};
      GetClassNameW(child, kind, 16);
      if (lstrcmpiW(kind, L"Button") != 0) continue;
      SCOPED_TRACE(std::string(Utf8(WindowText(child))) + " at " + std::to_string(dpi) + " DPI");
      RECT client;
      GetClientRect(child, &client);
      const bool box = (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_CHECKBOX;
      const int room = client.right - (box ? GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) : 0);
      const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
      EXPECT_LE(TextWidth(child, font), room) << "the caption whole";
      ++measured;
    }
  };
  // The dialog runs its own loop: a timer of the thread looks at it there, then closes it.
  bool seen = false;
  static std::function<void()> look;
  look = [&] {
    const HWND dialog = FindWindowW(L"RiegenlosRules", nullptr);
    if (!dialog || seen) return;
    seen = true;
    measure(dialog);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  };
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { look(); });
  shown.form.UserShortCut('R', ssCtrl);
  KillTimer(nullptr, timer);
  look = nullptr;
  EXPECT_TRUE(seen);
  EXPECT_EQ(measured, 8) << "seven buttons and the check box";
}

// A screen too small for the design at its scale (a laptop of 1366 × 768 at 125 %, a screen of
// 1920 × 1080 at 200 %): at full scale the window would reach below the screen and "Ende" could
// not be clicked. It is laid out at the largest scale that fits, every control stands on the
// screen, and what the system draws at the screen's scale (a radio's circle, the scroll bars)
// still leaves every caption and the class list's names whole.
TEST(Win32SmallScreen, TheWindowAndEveryControlStayOnTheScreen) {
  const char* setting = std::getenv("RIEGENLOS_TEST_DPI");
  ASSERT_NE(setting, nullptr) << "run by tests/win32/at_dpi.sh on a display of its own";
  ShownWindow shown;
  const Win32Window& window = shown.window;
  ASSERT_EQ(GetDpiForWindow(window.Hwnd()), static_cast<UINT>(std::atoi(setting)));
  EXPECT_LT(DpiOf(window.Hwnd()), GetDpiForWindow(window.Hwnd()))
      << "laid out smaller than the screen's scale";
  MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(window.Hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const auto onScreen = [&](HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r.left >= work.left && r.top >= work.top && r.right <= work.right &&
           r.bottom <= work.bottom;
  };
  EXPECT_TRUE(onScreen(window.Hwnd()));
  for (const ControlDesign& d : kControlDesigns) {
    SCOPED_TRACE(std::string(d.name));
    EXPECT_TRUE(onScreen(window.Window(std::string(d.name))));
  }
  ExpectEveryCaptionWhole(window);
  ExpectTheTablesTextsWhole(window);
  ExpectNoScrollBarSideways(shown.form, window, shown.user);
}
