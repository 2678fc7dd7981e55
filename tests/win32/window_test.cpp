// The Win32 window under Wine: the design as its windows show it, what a screen reader hears,
// and its message loop.
#include "window_fixture.h"

namespace {

TEST_F(Win32WindowTest, WindowsStandWhereTheDesignPutsThem) {
  EXPECT_EQ(WindowText(window.Hwnd()), L"Gruppenbildung per Zufallsgenerator  ");
  RECT client;
  GetClientRect(window.Hwnd(), &client);
  EXPECT_EQ(client.right, 903);
  EXPECT_EQ(client.bottom, 614);
  EXPECT_EQ(PixelAt(window.Hwnd(), 5, 5), RGB(78, 169, 214));
  EXPECT_EQ(PixelAt(Window("Panel1"), 4, 4), RGB(223, 247, 253));
  EXPECT_EQ(PixelAt(Window("Panel1"), 0, 0), GetSysColor(COLOR_3DLIGHT)) << "a raised edge";
  for (const ControlDesign& d : kControlDesigns) {
    SCOPED_TRACE(std::string(d.name));
    const HWND hwnd = Window(std::string(d.name).c_str());
    EXPECT_TRUE(PlaceOf(hwnd) == d.bounds);
    EXPECT_EQ(GetParent(hwnd),
              d.parent.empty() ? window.Hwnd() : Window(std::string(d.parent).c_str()));
    EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, d.visible && IsWindowVisible(GetParent(hwnd)));
    EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, d.enabled);
    if (d.font.height > 0) {
      const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
      LOGFONTW description;
      GetObjectW(font, sizeof description, &description);
      EXPECT_EQ(description.lfHeight, -d.font.height);
      const std::wstring face = FontFace(font);
      EXPECT_TRUE(face == L"Arial Narrow" || face == L"Liberation Sans Narrow") << Utf8(face);
    }
  }
  // The hints are the window's tooltips, each on its control.
  for (const ControlDesign& d : kControlDesigns) {
    SCOPED_TRACE(std::string(d.name));
    EXPECT_EQ(Tooltip(Window(std::string(d.name).c_str())),
              d.showHint ? Wide(std::string(d.hint)) : L"");
  }
  EXPECT_EQ(WindowText(Window("Button1")), L"Gruppen bilden");
  EXPECT_EQ(WindowText(Window("Label1")), L"Bitte Methode und Zahl wählen:");
  EXPECT_EQ(WindowText(Window("Edit1")), L"3");
  EXPECT_EQ(SendMessageW(Window("RadioButton1"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(GetWindowLongW(Window("RadioButton1"), GWL_STYLE) & BS_RIGHTBUTTON)
      << "the circle on the right";
}

// Moved to a screen of 150 %, the window lays itself out at 144 DPI from what the message says,
// and back at 96 DPI on a screen of 100 %: places and fonts by hand, pixels × DPI / 96.
TEST_F(Win32WindowTest, AScreenOfAnotherScaleLaysTheWindowOutAnew) {
  const auto moveTo = [&](UINT dpi) {
    RECT suggested;
    GetWindowRect(window.Hwnd(), &suggested);
    SendMessageW(window.Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    user.Pump();
  };
  const auto labelHeight = [&] {
    LOGFONTW font;
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Window("Label1"), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    return -font.lfHeight;
  };
  moveTo(144);
  RECT client;
  GetClientRect(window.Hwnd(), &client);
  EXPECT_EQ(client.right, 1354);
  EXPECT_EQ(client.bottom, 921);
  EXPECT_TRUE(PlaceOf(Window("Button2")) == (TRect{876, 30, 210, 45}));
  EXPECT_EQ(labelHeight(), 22);
  moveTo(96);
  GetClientRect(window.Hwnd(), &client);
  EXPECT_EQ(client.right, 903);
  EXPECT_TRUE(PlaceOf(Window("Button2")) == (TRect{584, 20, 140, 30}));
  EXPECT_EQ(labelHeight(), 15);
}

TEST_F(Win32WindowTest, MenusListTheirItemsInOrder) {
  std::wstring captions;
  const HMENU bar = GetMenu(window.Hwnd());
  for (int top = 0; top < GetMenuItemCount(bar); ++top) {
    wchar_t text[64];
    GetMenuStringW(bar, top, text, 64, MF_BYPOSITION);
    captions += std::wstring(top ? L"|" : L"") + text;
    const HMENU menu = GetSubMenu(bar, top);
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
      GetMenuStringW(menu, item, text, 64, MF_BYPOSITION);
      captions += std::wstring(L"|  ") + text;
    }
  }
  EXPECT_EQ(captions,
            L"Lerngruppe|  anlegen|  speichern|  öffnen|Hilfe - Informationen|  Hilfe|  Info|  "
            L"Homepage");
}

// The picture at its natural size scaled into 716 x 368 is 655 x 368, from the top left; the
// die keeps its own size and its colours, set on the panel's colour.
TEST_F(Win32WindowTest, PicturesAreScaledWithTheirProportionsFromTheTopLeft) {
  EXPECT_EQ(PixelAt(Window("Image2"), 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(Window("Image2"), 654, 367), RGB(255, 255, 255));
  EXPECT_EQ(PixelAt(Window("Image2"), 657, 100), RGB(223, 247, 253)) << "the panel beside it";
  EXPECT_EQ(PixelAt(Window("Image1"), 0, 0), RGB(223, 247, 253)) << "the die's corner";
  EXPECT_EQ(PixelAt(Window("Image1"), 53, 25), RGB(223, 247, 253)) << "beyond its 52 pixels";
  EXPECT_EQ(PixelAt(Window("Image1"), 26, 8), RGB(208, 24, 24)) << "the die's red";
  EXPECT_EQ(PixelAt(Window("Image1"), 26, 26), RGB(255, 255, 255)) << "its middle pip";
}

// The help text keeps its lines (the system's message box would wrap them); Ctrl+C copies all.
TEST_F(Win32WindowTest, HelpShowsItsLinesUnwrappedAndCtrlCCopiesThem) {
  std::wstring shown;
  LRESULT lines = 0;
  ChooseMenuItem(1, 0, {L"RiegenlosMessage", [&] {
                          const HWND field =
                              FindWindowExW(GetActiveWindow(), nullptr, L"EDIT", nullptr);
                          shown = WindowText(field);
                          lines = SendMessageW(field, EM_GETLINECOUNT, 0, 0);
                          input::SendKeys({'C'}, false, true);
                          input::SendKeys({VK_RETURN});
                        }});
  user.Pump();
  EXPECT_EQ(shown, Wide(kHelpText));
  EXPECT_EQ(lines, 18);
  ASSERT_TRUE(OpenClipboard(nullptr));
  const auto* copied = static_cast<const wchar_t*>(GetClipboardData(CF_UNICODETEXT));
  EXPECT_EQ(std::wstring(copied ? copied : L""), Wide(kHelpText));
  CloseClipboard();
  EXPECT_TRUE(IsWindowEnabled(window.Hwnd())) << "the window takes input again";
}

// A message wider than the screen (one naming many learners) wraps, so that the box and its OK
// stay on the screen; every word of it is still there.
TEST_F(Win32WindowTest, AMessageWiderThanTheScreenWraps) {
  std::string names;
  for (int i = 1; i <= 40; ++i) names += "Lernende Nummer " + std::to_string(i) + ", ";
  const std::string text = "Die Regel »getrennt: " + names + "« braucht 8 Gruppen.";
  RECT box = {}, work = {};
  std::wstring shown;
  LRESULT lines = 0;
  ModalSteps steps({{L"RiegenlosMessage", [&] {
                       const HWND open = GetActiveWindow();
                       GetWindowRect(open, &box);
                       MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
                       GetMonitorInfoW(MonitorFromWindow(open, MONITOR_DEFAULTTOPRIMARY), &monitor);
                       work = monitor.rcWork;
                       const HWND field = FindWindowExW(open, nullptr, L"EDIT", nullptr);
                       shown = WindowText(field);
                       lines = SendMessageW(field, EM_GETLINECOUNT, 0, 0);
                       input::SendKeys({VK_RETURN});
                     }}});
  Application().ShowMessage(text);
  EXPECT_TRUE(steps.Done());
  EXPECT_GE(box.left, work.left);
  EXPECT_LE(box.right, work.right) << box.right - box.left << " wide";
  EXPECT_EQ(shown, Wide(text));
  EXPECT_GT(lines, 1);
}

// A screen reader announces the box as a dialog by the program's title and reads its text.
TEST_F(Win32WindowTest, AScreenReaderHearsTheInfoBoxAsADialogWithItsText) {
  Application().SetTitle("Riegenlos");
  long boxRole = 0, textRole = 0;
  std::wstring boxName, textName;
  ChooseMenuItem(1, 1, {L"RiegenlosMessage", [&] {
                          const HWND box = GetActiveWindow();
                          const ScreenReader dialog(box);
                          boxRole = dialog.Role();
                          boxName = dialog.Name();
                          const ScreenReader text(FindWindowExW(box, nullptr, L"EDIT", nullptr));
                          textRole = text.Role();
                          textName = text.Name();
                          input::SendKeys({VK_RETURN});
                        }});
  user.Pump();
  EXPECT_EQ(boxRole, ROLE_SYSTEM_DIALOG);
  EXPECT_EQ(boxName, L"Riegenlos");
  EXPECT_EQ(textRole, ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(textName, Wide(kInfoText));
  Application().SetTitle("");
}

// "anlegen" disables the output button that has the focus: the focus goes to the class list, so
// that neither the keyboard nor a screen reader is left without one.
TEST_F(Win32WindowTest, AFocusedButtonThatIsDisabledHandsTheFocusToTheClassList) {
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  SetFocus(Window("Button5"));
  user.Pump();
  ASSERT_EQ(GetFocus(), Window("Button5"));
  form.MenuItem2.Click();  // "anlegen"
  user.Pump();
  const HWND focus = GetFocus();
  EXPECT_TRUE(focus == Window("StringGrid1") || IsChild(Window("StringGrid1"), focus));
}

// The events of one kind a screen reader receives, as window, object and child, while it listens.
template <DWORD kEvent>
struct Listening {
  Listening() { heard.clear(); }
  ~Listening() { UnhookWinEvent(hook); }
  static inline std::vector<std::tuple<HWND, long, long>> heard;
  HWINEVENTHOOK hook = SetWinEventHook(
      kEvent, kEvent, nullptr,
      [](HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
        heard.emplace_back(hwnd, object, child);
      },
      0, 0, WINEVENT_OUTOFCONTEXT);
};
using ListeningForFocus = Listening<EVENT_OBJECT_FOCUS>;
const auto& focusEvents = ListeningForFocus::heard;
TEST_F(Win32WindowTest, AScreenReaderReadsTheTablesAndThePictureAndFollowsTheCursor) {
  const ScreenReader list(Window("StringGrid1"));
  ASSERT_TRUE(list.Found());
  EXPECT_EQ(list.Role(), ROLE_SYSTEM_TABLE);
  EXPECT_EQ(list.Name(), L"Klassenliste");
  EXPECT_GT(list.ChildCount(), 2 * 25) << "a child for each cell in view";
  EXPECT_EQ(list.Role(1), ROLE_SYSTEM_CELL);
  EXPECT_EQ(list.Name(1), L"1");
  EXPECT_EQ(list.Name(2), L"Name1");
  EXPECT_EQ(list.Description(),
            std::make_pair(S_OK, std::wstring(L"Nummer und Name je Zeile; ohne Nummer nimmt ein "
                                              L"Name nicht teil")));
  EXPECT_EQ(list.Description(2), std::make_pair(S_FALSE, std::wstring())) << "a cell has none";
  EXPECT_EQ(ScreenReader(Window("Image1")).Role(), ROLE_SYSTEM_GRAPHIC) << "the die";
  EXPECT_EQ(ScreenReader(Window("Image1")).Name(), L"");
  EXPECT_EQ(ScreenReader(Window("Panel2")).Role(), ROLE_SYSTEM_GROUPING);
  // Every control has the name the design gives it, as in the Qt window; the caption where it
  // gives none.
  for (const ControlDesign& d : kControlDesigns) {
    SCOPED_TRACE(std::string(d.name));
    const std::string_view named = d.accessibleName.empty() ? d.caption : d.accessibleName;
    if (!named.empty()) {
      EXPECT_EQ(ScreenReader(Window(std::string(d.name).c_str())).Name(), Wide(std::string(named)));
    }
  }

  // The picture is a button that says what a click forms, and forms it.
  const ScreenReader picture(Window("Image2"));
  EXPECT_EQ(picture.Role(), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(picture.Name(), Wide(form.Image2.PictureName()));
  EXPECT_NE(picture.Name(), L"");
  EXPECT_EQ(picture.DefaultAction(), std::make_pair(S_OK, std::wstring(L"Drücken")));
  EXPECT_EQ(ScreenReader(Window("Image1")).DefaultAction(),
            std::make_pair(DISP_E_MEMBERNOTFOUND, std::wstring()))
      << "the die does nothing";
  EXPECT_TRUE(picture.DoDefaultAction());
  user.Pump();
  ASSERT_TRUE(form.StringGrid2.Visible()) << "the draw ran";

  // The drawn result, cell by cell, as the reader finds it under each cell.
  const ScreenReader result(Window("StringGrid2"));
  EXPECT_EQ(result.Name(), L"Gruppeneinteilung");
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      POINT at = CellMiddle("StringGrid2", col, row);
      ClientToScreen(Window("StringGrid2"), &at);
      const long child = result.ChildAt(at);
      EXPECT_EQ(result.Name(child), Wide(form.StringGrid2.Cell(col, row))) << col << "," << row;
    }

  // It follows the cell cursor.
  const ListeningForFocus reader;
  user.Click(Window("StringGrid2"), CellMiddle("StringGrid2", 1, 1));
  user.Key(VK_RIGHT);
  POINT at = CellMiddle("StringGrid2", 2, 1);
  ClientToScreen(Window("StringGrid2"), &at);
  const long current = result.ChildAt(at);
  EXPECT_EQ(result.Focus(), current);
  EXPECT_TRUE(result.State(current) & STATE_SYSTEM_FOCUSED);
  ASSERT_FALSE(focusEvents.empty());
  EXPECT_EQ(focusEvents.back(),
            std::make_tuple(Window("StringGrid2"), static_cast<long>(OBJID_CLIENT), current));
}

// The result table covers the picture but for a sliver at its right: while it shows, a screen
// reader finds only the table, and the picture is back when the class list is again.
TEST_F(Win32WindowTest, APictureUnderTheResultTableIsNotInAScreenReadersTree) {
  const auto pictureFound = [&] {
    return !(ScreenReader(Window("Image2")).State(CHILDID_SELF) & STATE_SYSTEM_INVISIBLE);
  };
  ASSERT_TRUE(pictureFound());
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  ASSERT_TRUE(IsWindowVisible(Window("StringGrid2")));
  EXPECT_FALSE(pictureFound());
  EXPECT_TRUE(form.Image2.Visible()) << "the design's picture stays where it is";
  form.MenuItem2.UserClick();  // "anlegen"
  user.Pump();
  ASSERT_FALSE(IsWindowVisible(Window("StringGrid2")));
  EXPECT_TRUE(pictureFound());
}

// The open cell editor is named by its table: a reader says "Klassenliste" and what the cell
// holds, not a nameless edit field.
TEST_F(Win32WindowTest, TheOpenCellEditorIsNamedByItsTable) {
  const ScreenReader editor(Grid("StringGrid1").Editor());
  ASSERT_TRUE(editor.Found());
  EXPECT_EQ(editor.Name(), L"Klassenliste");
  EXPECT_EQ(editor.Role(), ROLE_SYSTEM_TEXT) << "still the system's edit field";
}

// A draw leaves the focus on its button: the reader is told the first group by an alert.
TEST_F(Win32WindowTest, ADrawHasAScreenReaderSayTheFirstGroup) {
  using ListeningForAlerts = Listening<EVENT_SYSTEM_ALERT>;
  {
    const ListeningForAlerts reader;
    user.Click(Window("Button1"), input::Middle(Window("Button1")));
  }
  const HWND result = Window("StringGrid2");
  ASSERT_EQ(ListeningForAlerts::heard,
            (std::vector{std::make_tuple(result, static_cast<long>(OBJID_ALERT),
                                         static_cast<long>(CHILDID_SELF))}));
  IAccessible* alert = nullptr;
  VARIANT self;
  ASSERT_EQ(AccessibleObjectFromEvent(result, OBJID_ALERT, CHILDID_SELF, &alert, &self), S_OK);
  BSTR name = nullptr;
  VARIANT role;
  EXPECT_EQ(alert->get_accName(self, &name), S_OK);
  EXPECT_EQ(alert->get_accRole(self, &role), S_OK);
  EXPECT_EQ(std::wstring(name ? name : L""), L"Gruppe 1: Name1") << "the new list's one name";
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_ALERT);
  SysFreeString(name);
  alert->Release();
}

// One arrow key, one focus change for a screen reader: the result table's new cell, or in the
// class list the cell editor on its new cell, which keeps the keyboard focus. The editor closed
// and opened again had sent four more (table, editor, table, editor).
TEST_F(Win32WindowTest, AnArrowKeyIsOneFocusChangeForAScreenReader) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 0));
  const HWND editor = FindWindowExW(Window("StringGrid1"), nullptr, L"Edit", nullptr);
  ASSERT_EQ(GetFocus(), editor);
  {
    const ListeningForFocus reader;
    user.Key(VK_DOWN);
    EXPECT_EQ(focusEvents, (std::vector{std::make_tuple(editor, static_cast<long>(OBJID_CLIENT),
                                                        static_cast<long>(CHILDID_SELF))}));
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(form.StringGrid1.Row(), 1);
  }

  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  user.Click(Window("StringGrid2"), CellMiddle("StringGrid2", 1, 1));
  const ListeningForFocus reader;
  user.Key(VK_RIGHT);
  POINT at = CellMiddle("StringGrid2", 2, 1);
  ClientToScreen(Window("StringGrid2"), &at);
  EXPECT_EQ(focusEvents,
            (std::vector{std::make_tuple(Window("StringGrid2"), static_cast<long>(OBJID_CLIENT),
                                         ScreenReader(Window("StringGrid2")).ChildAt(at))}));
}

// A nested loop (a dialog's, a menu's) may take the quit message the window's end posts; the
// program still ends with its window and does not stay in its message loop without one.
TEST_F(Win32WindowTest, TheMessageLoopEndsWithTheWindowWhenItsQuitMessageWasTaken) {
  DestroyWindow(window.Hwnd());
  MSG quit;
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // Should the loop wait on, a quit message of another code ends it five seconds later.
  const UINT_PTR timer =
      SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(7); });
  PostMessageW(nullptr, WM_NULL, 0, 0);
  EXPECT_EQ(RunMessageLoop(window), 0);
  KillTimer(nullptr, timer);
  MSG rest;
  while (PeekMessageW(&rest, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST(Win32Program, CancelInTheErrorReportEndsTheProgramWithExitCodeZero) {
  TempDir dir;
  // A folder named as the class list cannot be opened: the error report shows at start.
  StartedProgram program(L"\"" + Wide(ProgramFolder() + "Riegenlos64.exe") + L"\" \"" +
                         Wide(Utf8FromPath(dir.Path())) + L"\"");
  // The program waits for input first in the error report's own message loop.
  const HWND box = OpenWindowOfClass(L"#32770", program.MainThread());
  ASSERT_NE(box, nullptr) << "no error report";
  std::wstring text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM data) {
        *reinterpret_cast<std::wstring*>(data) += WindowText(child) + L"\n";
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  EXPECT_NE(text.find(L"Unable to open file"), std::wstring::npos) << Utf8(text);
  EXPECT_NE(text.find(L"Press Cancel to kill the program."), std::wstring::npos);
  SetForegroundWindow(box);
  input::SendKeys({VK_ESCAPE});
  EXPECT_EQ(program.ExitCode(), 0u);
}

}  // namespace
