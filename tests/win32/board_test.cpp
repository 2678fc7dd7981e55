// The Tafelansicht on Win32: F11, the result table's context menu, and Space drawing anew.
#include "window_fixture.h"

namespace {

// F11 after a draw opens the Tafelansicht over the whole monitor; a screen reader reads the groups
// from its cards; Space draws anew and both show the same groups; Esc closes it.
TEST_F(Win32WindowTest, F11ShowsTheGroupsOnTheWholeScreenAndSpaceDrawsAnew) {
  for (int row = 0; row < 10; ++row)
    form.StringGrid1.SetCell(1, row, "Lernende " + std::to_string(row + 1));
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  form.StringGrid2.SetCell(2, 1, "von Hand");
  // The groups of the result table that hold a name, as the cards name them.
  const auto groupsInTable = [&] {
    std::vector<std::wstring> groups;
    for (int row = 0; row < form.StringGrid2.RowCount(); ++row) {
      std::wstring names;
      for (int col = 1; col < form.StringGrid2.ColCount(); ++col)
        if (!form.StringGrid2.Cell(col, row).empty())
          names += (names.empty() ? L" " : L", ") + Wide(form.StringGrid2.Cell(col, row));
      if (!names.empty()) groups.push_back(L"Gruppe " + std::to_wstring(row + 1) + L":" + names);
    }
    return groups;
  };
  const auto groupsRead = [&](HWND board) {
    std::vector<std::wstring> groups;
    for (HWND card = GetWindow(board, GW_CHILD); card; card = GetWindow(card, GW_HWNDNEXT))
      groups.push_back(AccessibleName(card));
    return groups;
  };
  user.Key(VK_F11);
  const HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(window.Hwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
  RECT covered;
  GetWindowRect(board, &covered);
  EXPECT_TRUE(EqualRect(&covered, &monitor.rcMonitor)) << "the whole screen";
  EXPECT_EQ(groupsRead(board), groupsInTable()) << "hand edits included";

  user.Key(VK_SPACE);
  EXPECT_NE(form.StringGrid2.Cell(2, 1), "von Hand") << "drawn anew";
  EXPECT_EQ(groupsRead(board), groupsInTable()) << "the view shows the new groups";
  const std::vector<std::wstring> drawn = groupsInTable();
  user.Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(board)) << "closed";
  EXPECT_EQ(groupsInTable(), drawn) << "the same result in the window";
  EXPECT_EQ(form.StringGrid1.Cell(1, 9), "Lernende 10");
  EXPECT_EQ(form.Edit1.Text(), "3");
}

TEST_F(Win32WindowTest, TheResultTablesContextMenuOpensTheBoardAndAClickClosesIt) {
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  std::wstring entries;
  ModalSteps steps({{L"#32768", [&] {
                       const auto menu = reinterpret_cast<HMENU>(
                           SendMessageW(OpenWindowOfClass(L"#32768"), MN_GETHMENU, 0, 0));
                       for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                         wchar_t text[64] = {};
                         GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
                         entries += text;
                       }
                       input::SendKeys({VK_DOWN, VK_RETURN});
                     }}});
  user.Click(Window("StringGrid2"), CellMiddle("StringGrid2", 2, 2), false);
  EXPECT_TRUE(steps.Done());
  EXPECT_EQ(entries, L"Tafelansicht (F11)");
  const HWND board = OpenWindowOfClass(L"RiegenlosBoard");
  ASSERT_NE(board, nullptr);
  user.Click(board, {5, 5});
  EXPECT_FALSE(IsWindow(board));
}

}  // namespace
