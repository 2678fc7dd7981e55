// The Tafelansicht on Win32: F11, the result table's context menu, Space and "Neu auslosen"
// drawing anew, the view following the window's table, and on two monitors the screen choice.
#include <vector>

#include "window_fixture.h"

namespace {

// What a screen reader reads of the board's children of a kind, in its order: the cards
// (painted by the board), the notes (static texts) or the buttons.
enum class Kind { Card, Note, Button };
std::vector<std::wstring> Read(HWND board, Kind kind) {
  std::vector<std::wstring> read;
  for (HWND child = GetWindow(board, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const bool painted = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW;
    const Kind is = ClassOf(child) == L"Button" ? Kind::Button : painted ? Kind::Card : Kind::Note;
    if (is == kind) read.push_back(AccessibleName(child));
  }
  return read;
}
HWND ButtonOf(HWND board, const wchar_t* text) {
  const HWND button = FindWindowExW(board, nullptr, L"Button", text);
  EXPECT_NE(button, nullptr) << Utf8(text);
  return button;
}

class Win32BoardTest : public Win32WindowTest {
 protected:
  Win32BoardTest() {
    for (int row = 0; row < 10; ++row)
      form.StringGrid1.SetCell(1, row, "Lernende " + std::to_string(row + 1));
    user.Click(Window("Button1"), input::Middle(Window("Button1")));
  }
  // The groups of the result table that hold a name, as the cards name them.
  std::vector<std::wstring> GroupsInTable() {
    std::vector<std::wstring> groups;
    for (int row = 0; row < form.StringGrid2.RowCount(); ++row) {
      std::wstring names;
      for (int col = 1; col < form.StringGrid2.ColCount(); ++col)
        if (!form.StringGrid2.Cell(col, row).empty())
          names += (names.empty() ? L" " : L", ") + Wide(form.StringGrid2.Cell(col, row));
      if (!names.empty()) groups.push_back(L"Gruppe " + std::to_wstring(row + 1) + L":" + names);
    }
    return groups;
  }
};

// F11 after a draw opens the Tafelansicht over the whole monitor; a screen reader reads the groups
// from its cards; Space draws anew and both show the same groups; Esc closes it.
TEST_F(Win32BoardTest, F11ShowsTheGroupsOnTheWholeScreenAndSpaceDrawsAnew) {
  form.StringGrid2.SetCell(2, 1, "von Hand");
  user.Key(VK_F11);
  const HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(window.Hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  RECT covered;
  GetWindowRect(board, &covered);
  EXPECT_TRUE(EqualRect(&covered, &monitor.rcMonitor)) << "the whole screen";
  EXPECT_EQ(Read(board, Kind::Card), GroupsInTable()) << "hand edits included";

  user.Key(VK_SPACE);
  EXPECT_NE(form.StringGrid2.Cell(2, 1), "von Hand") << "drawn anew";
  EXPECT_EQ(Read(board, Kind::Card), GroupsInTable()) << "the view shows the new groups";
  const std::vector<std::wstring> drawn = GroupsInTable();
  user.Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(board)) << "closed";
  EXPECT_EQ(GroupsInTable(), drawn) << "the same result in the window";
  EXPECT_EQ(form.StringGrid1.Cell(1, 9), "Lernende 10");
  EXPECT_EQ(form.Edit1.Text(), "3");
}

// A click on the board (a teacher pointing at a name) leaves it open; "Schließen" closes it.
TEST_F(Win32BoardTest, TheResultTablesContextMenuOpensTheBoardAndOnlySchliessenClosesIt) {
  std::wstring entries;
  ModalSteps steps({{L"#32768", [&] {
                       entries = OpenMenuEntries();
                       input::SendKeys({VK_UP, VK_RETURN});  // the last entry
                     }}});
  user.Click(Window("StringGrid2"), CellMiddle("StringGrid2", 2, 2), false);
  EXPECT_TRUE(steps.Done());
  EXPECT_EQ(entries, L"Kopieren (Strg+C)|Tafelansicht (F11)");
  const HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  const std::vector<std::wstring> shown = GroupsInTable();
  const HWND card = GetWindow(board, GW_CHILD);
  user.Click(board, {5, 5});
  user.Click(card, input::Middle(card));
  ASSERT_TRUE(IsWindow(board)) << "a click on the board does nothing";
  EXPECT_EQ(GroupsInTable(), shown);
  const HWND close = ButtonOf(board, L"Schließen");
  user.Click(close, input::Middle(close));
  EXPECT_FALSE(IsWindow(board));
  EXPECT_EQ(GetFocus(), Grid("StringGrid1").Editor()) << "the focus on the class list";
}

// At an interactive display: "Neu auslosen" draws anew as Space does, the cards read in group
// order after every draw, and the view follows the window's table: a hand edit and Strg+Z there.
TEST_F(Win32BoardTest, NeuAuslosenDrawsAnewAndTheViewFollowsTheTable) {
  user.Key(VK_F11);
  const HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(Read(board, Kind::Button), (std::vector<std::wstring>{L"Neu auslosen", L"Schließen"}));
  const HWND draw = ButtonOf(board, L"Neu auslosen");
  RECT place;
  GetWindowRect(draw, &place);
  EXPECT_GE((place.bottom - place.top) * 254, static_cast<int>(GetDpiForWindow(board)) * 100)
      << "1 cm high";
  for (int round = 0; round < 3; ++round) {
    form.StringGrid2.SetCell(2, 1, "von Hand");
    user.Click(draw, input::Middle(draw));
    EXPECT_NE(form.StringGrid2.Cell(2, 1), "von Hand") << "drawn anew";
    EXPECT_EQ(Read(board, Kind::Card), GroupsInTable()) << "in group order, draw " << round;
    EXPECT_EQ(GetFocus(), board) << "Space stays the board's";
  }
  form.StringGrid2.UserEditCell(1, 0, "Zoe");  // as the table's cell editor hands it in
  user.Pump();
  EXPECT_NE(Read(board, Kind::Card).at(0).find(L"Zoe"), std::wstring::npos);
  user.Key('Z', false, true);
  EXPECT_NE(form.StringGrid2.Cell(1, 0), "Zoe") << "Strg+Z on the board undoes";
  EXPECT_EQ(Read(board, Kind::Card), GroupsInTable());
  user.Key(VK_ESCAPE);
}

// A draw that cannot run keeps the groups on show and says why on the board, not in a box.
TEST_F(Win32BoardTest, ADrawThatCannotRunSaysWhyOnTheBoard) {
  user.Key(VK_F11);
  const HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  const std::vector<std::wstring> shown = Read(board, Kind::Card);
  form.Edit1.SetText("");
  user.Key(VK_SPACE);
  EXPECT_EQ(Read(board, Kind::Note),
            std::vector<std::wstring>{
                L"Bitte im Hauptfenster bei »Gruppenstärke« eine Zahl von 2 bis 15 eintragen."});
  RECT note = {}, button, overlap;
  for (HWND child = GetWindow(board, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (ClassOf(child) == L"Static" &&
        (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_OWNERDRAW)
      GetWindowRect(child, &note);
  ASSERT_FALSE(IsRectEmpty(&note));
  for (const wchar_t* text : {L"Neu auslosen", L"Schließen"}) {
    GetWindowRect(ButtonOf(board, text), &button);
    EXPECT_FALSE(IntersectRect(&overlap, &note, &button)) << "the note covers " << Utf8(text);
  }
  EXPECT_EQ(Read(board, Kind::Card), shown);
  EXPECT_EQ(OpenWindowOfClass(L"#32770"), nullptr) << "no message box";
  form.Edit1.SetText("4");
  user.Key(VK_SPACE);
  EXPECT_TRUE(Read(board, Kind::Note).empty());
  user.Key(VK_ESCAPE);
}

TEST_F(Win32WindowTest, BeforeAnyDrawTheBoardSaysHowToDraw) {
  user.Key(VK_F11);
  const HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  const std::vector<std::wstring> read = {
      L"Noch keine Gruppen – Leertaste oder »Neu auslosen« lost sie aus."};
  EXPECT_EQ(Read(board, Kind::Note), read);
  user.Key(VK_ESCAPE);
}

}  // namespace

namespace {

// A laptop (the window) and a projector side by side (run by tests/win32/on_two_screens.sh): the
// view opens on the monitor without the window, which stays visible and usable; Strg+Umschalt+→
// moves the view, and F11 opens it where it was moved to.
class Win32BoardOnTwoScreens : public Win32BoardTest {
 protected:
  static RECT MonitorArea(HMONITOR monitor) {
    MONITORINFO info = {sizeof info, {}, {}, 0};
    GetMonitorInfoW(monitor, &info);
    return info.rcMonitor;
  }
  // Whether the monitors lie apart: Wine 10 reports the two halves of the split X screen both at
  // the left half's place (Wine 8 side by side).
  static bool MonitorsApart() {
    std::vector<RECT> areas;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM list) {
          reinterpret_cast<std::vector<RECT>*>(list)->push_back(MonitorArea(monitor));
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    RECT overlap;
    return areas.size() == 2 && !IntersectRect(&overlap, &areas[0], &areas[1]);
  }
  static RECT PlaceOnScreen(HWND hwnd) {
    RECT place;
    GetWindowRect(hwnd, &place);
    return place;
  }
};

TEST_F(Win32BoardOnTwoScreens, TheViewTakesTheOtherScreenAndMovesWithTheKeys) {
  ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "two monitors side by side";
  if (!MonitorsApart()) GTEST_SKIP() << "this Wine puts both monitors at one place";
  const HMONITOR laptop = MonitorFromWindow(window.Hwnd(), MONITOR_DEFAULTTONEAREST);
  user.Key(VK_F11);
  HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  const HMONITOR projector = MonitorFromWindow(board, MONITOR_DEFAULTTONEAREST);
  EXPECT_NE(projector, laptop);
  EXPECT_GT(MonitorArea(laptop).right - MonitorArea(laptop).left,
            MonitorArea(projector).right - MonitorArea(projector).left)
      << "the window's screen is the larger";
  RECT covered = PlaceOnScreen(board), expected = MonitorArea(projector), overlap;
  EXPECT_TRUE(EqualRect(&covered, &expected)) << "the whole projector";
  RECT windowPlace = PlaceOnScreen(window.Hwnd());
  EXPECT_FALSE(IntersectRect(&overlap, &covered, &windowPlace)) << "the window shows";
  EXPECT_EQ(Read(board, Kind::Card), GroupsInTable());

  form.StringGrid2.UserEditCell(1, 0, "Zoe");  // typed in the window on the laptop
  user.Pump();
  EXPECT_NE(Read(board, Kind::Card).at(0).find(L"Zoe"), std::wstring::npos);

  user.Key(VK_RIGHT, true, true);
  covered = PlaceOnScreen(board);
  expected = MonitorArea(laptop);
  EXPECT_TRUE(EqualRect(&covered, &expected)) << "moved to the laptop's screen";
  EXPECT_EQ(Read(board, Kind::Card), GroupsInTable()) << "laid out for that screen";
  user.Key(VK_ESCAPE);
  ASSERT_FALSE(IsWindow(board));

  user.Key(VK_F11);
  board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  covered = PlaceOnScreen(board);
  EXPECT_TRUE(EqualRect(&covered, &expected)) << "where the teacher moved it";
  user.Key(VK_LEFT, true, true);
  covered = PlaceOnScreen(board);
  expected = MonitorArea(projector);
  EXPECT_TRUE(EqualRect(&covered, &expected)) << "back on the projector";
  const HWND close = ButtonOf(board, L"Schließen");
  user.Click(close, input::Middle(close));
  EXPECT_FALSE(IsWindow(board));
}

}  // namespace
