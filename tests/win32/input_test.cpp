// Real input (SendInput) reaching the handlers: typing a class, keys, clicks and Ctrl+Z, and
// input given while the window waits.
#include "window_fixture.h"

namespace {

TEST_F(Win32WindowTest, TypingIntoTheClassListMarksItAndTheDrawUsesIt) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 1));
  EXPECT_EQ(GetFocus(), Grid("StringGrid1").Editor()) << "the cell's editor is open";
  user.Type(L"Jörg Özdemir-Größenwahn");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Jörg Özdemir-Größenwahn");
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
  EXPECT_EQ(PixelAt(Window("Panel1"), 4, 4), RGB(255, 0, 0)) << "the red frame";

  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  EXPECT_TRUE(IsWindowVisible(Window("StringGrid2")));
  std::vector<std::string> names;
  for (int col = 1; col < form.StringGrid2.ColCount(); ++col)
    for (int row = 0; row < form.StringGrid2.RowCount(); ++row)
      if (!form.StringGrid2.Cell(col, row).empty())
        names.push_back(form.StringGrid2.Cell(col, row));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Jörg Özdemir-Größenwahn", "Name1"}));
  EXPECT_TRUE(IsWindowEnabled(Window("Button5")));
}

// The editor opens on a cell, whether clicked or reached with the keys, showing the start of the
// name, all of it selected; a name longer than the cell shows its start too.
TEST_F(Win32WindowTest, TheCellEditorShowsTheStartOfTheName) {
  form.StringGrid1.SetCell(1, 1, "Jörg Weiß");
  form.StringGrid1.SetCell(1, 2, "Letzte Zeile mit einem sehr langen Namen");
  const HWND editor = Grid("StringGrid1").Editor();
  // Where the editor shows the first character: at its left margin unless scrolled away.
  const auto firstCharacterX = [&] {
    return static_cast<short>(LOWORD(SendMessageW(editor, EM_POSFROMCHAR, 0, 0)));
  };
  const auto expectStartShown = [&](const wchar_t* name) {
    SCOPED_TRACE(Utf8(name));
    EXPECT_EQ(WindowText(editor), name);
    EXPECT_GE(firstCharacterX(), 0);
    EXPECT_LE(firstCharacterX(), 3);
    DWORD start = 0, end = 0;
    SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, wcslen(name)) << "all of it selected";
  };
  // Not the first name's cell: its editor is open from the start, and a click into an open
  // editor places the caret.
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 1));
  expectStartShown(L"Jörg Weiß");
  user.Key(VK_UP);
  expectStartShown(L"Name1");
  user.Key(VK_DOWN);
  user.Key(VK_DOWN);
  expectStartShown(L"Letzte Zeile mit einem sehr langen Namen");
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 1));
  expectStartShown(L"Jörg Weiß");
}

// A number typed, Right, a name typed: each in its own cell. Inside the text the arrows move the
// caret.
TEST_F(Win32WindowTest, LeftAndRightAtTheEdgeOfTheTextGoToTheNeighbouringCell) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 0, 1));
  ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  user.Type(L"7");
  user.Key(VK_RIGHT);
  EXPECT_EQ(form.StringGrid1.Col(), 1);
  user.Type(L"Jo");
  EXPECT_EQ(form.StringGrid1.Cell(0, 1), "7");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Jo");
  user.Key(VK_LEFT);
  EXPECT_EQ(form.StringGrid1.Col(), 1) << "inside the text the caret moves";
  user.Key(VK_LEFT);
  user.Key(VK_LEFT);
  EXPECT_EQ(form.StringGrid1.Col(), 0) << "from the start of the text";
  EXPECT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  EXPECT_EQ(WindowText(Grid("StringGrid1").Editor()), L"7");
  user.Key(VK_RIGHT);
  EXPECT_EQ(form.StringGrid1.Col(), 1) << "with all of the text selected";
  user.Key(VK_RIGHT);
  EXPECT_EQ(form.StringGrid1.Col(), 1) << "no column beyond the last";
}

// A class typed name, Enter, name: each name in its own row, the editor open on the next.
// Shift+Enter goes back up.
// A class typed right after the start, the list reached with the keys: the names go into the
// name column, the numbers stay.
TEST_F(Win32WindowTest, EnterGoesToTheNextRowWithItsEditorOpen) {
  SetFocus(Window("StringGrid1"));
  user.Pump();
  for (const wchar_t* name : {L"Anna", L"Ben", L"Cem"}) {
    ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
    user.Type(name);
    user.Key(VK_RETURN);
  }
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Anna");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Ben");
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Cem");
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(form.StringGrid1.Cell(0, row), std::to_string(row + 1)) << "the number kept";
  EXPECT_EQ(form.StringGrid1.Row(), 3);
  EXPECT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  user.Key(VK_RETURN, true);
  EXPECT_EQ(form.StringGrid1.Row(), 2);
  EXPECT_EQ(form.StringGrid1.Col(), 1);
  EXPECT_EQ(WindowText(Grid("StringGrid1").Editor()), L"Cem");
}

// The release of the Enter that confirmed a dialog reaches the list without its press: no
// keystroke of the list, the frame stays as it is.
TEST_F(Win32WindowTest, AKeyReleasedWithoutItsPressLeavesTheFrame) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 0));
  ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  form.Panel1.SetColor(kSavedColour);
  input::Send({input::Key(VK_RETURN, KEYEVENTF_KEYUP), input::Key(VK_ESCAPE, KEYEVENTF_KEYUP)});
  user.Pump();
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  user.Key(VK_DOWN);
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
}

TEST_F(Win32WindowTest, TabInTheClassListEndsInTheNumberCellOfTheNextRowOrOfTheLast) {
  struct Case {
    int col, row, tabs, expectedRow;
  };
  for (Case c : {Case{1, 5, 1, 6}, Case{0, 33, 1, 33}, Case{1, 33, 3, 33}}) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
    form.StringGrid1.SetRow(c.row);
    form.StringGrid1.SetCol(c.col);
    user.Pump();
    SetFocus(Window("StringGrid1"));
    user.Pump();
    for (int i = 0; i < c.tabs; ++i) user.Key(VK_TAB);
    EXPECT_EQ(form.StringGrid1.Row(), c.expectedRow);
    EXPECT_EQ(form.StringGrid1.Col(), 0);
    EXPECT_EQ(GetFocus(), Grid("StringGrid1").Editor()) << "the focus stays in the table";
    EXPECT_EQ(WindowText(Grid("StringGrid1").Editor()), Wide(std::to_string(c.expectedRow + 1)));
  }
}

TEST_F(Win32WindowTest, DeleteAndTabWorkAsUsualInTheNumberField) {
  user.Click(Window("Edit1"), {2, 5});
  user.Key(VK_HOME);
  user.Key(VK_DELETE);
  EXPECT_EQ(form.Edit1.Text(), "");
  user.Type(L"7aä");
  EXPECT_EQ(form.Edit1.Text(), "7");
  EXPECT_EQ(WindowText(Window("Edit1")), L"7");
  user.Key(VK_TAB);
  EXPECT_EQ(GetFocus(), Window("Button1"));
  user.Key(VK_TAB, true);
  EXPECT_EQ(GetFocus(), Window("Edit1"));
  user.Key(VK_END);
  user.Key(VK_BACK);
  EXPECT_EQ(form.Edit1.Text(), "");
}

// Disabled and hidden controls are passed over; the class list keeps Tab for itself.
TEST_F(Win32WindowTest, TabVisitsTheControlsInTheDesignsOrder) {
  // The control with the focus: a table's cell editor stands for its table.
  const auto nameOf = [&](HWND focus) {
    for (HWND at : {focus, GetParent(focus)})
      for (const ControlDesign& d : kControlDesigns)
        if (Window(std::string(d.name).c_str()) == at) return std::string(d.name);
    return std::string("?");
  };
  user.Click(Window("Edit1"), {2, 5});
  std::string chain = nameOf(GetFocus());
  for (int i = 0; i < 7; ++i) {
    user.Key(VK_TAB);
    chain += " " + nameOf(GetFocus());
  }
  EXPECT_EQ(chain,
            "Edit1 Button1 Button4 RadioButton1 RadioButton2 Button2 StringGrid1 StringGrid1");
}

// Tab stays the tables' own; Ctrl+Tab and Ctrl+Shift+Tab leave them for the next or previous
// control, and F10 opens the menu bar: the keyboard alone reaches every command.
TEST_F(Win32WindowTest, CtrlTabLeavesATableAndF10OpensTheMenuBar) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 0));
  ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  user.Key(VK_TAB, false, true);
  EXPECT_EQ(GetFocus(), Window("Edit1"));
  EXPECT_EQ(form.StringGrid1.Row(), 0) << "no Tab rule on the way out";
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 0));
  user.Key(VK_TAB, true, true);
  EXPECT_EQ(GetFocus(), Window("Button2"));

  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  user.Click(Window("StringGrid2"), CellMiddle("StringGrid2", 1, 0));
  user.Key(VK_TAB, true, true);
  EXPECT_EQ(GetFocus(), Window("Button7"));

  bool menuOpened = false;
  ModalSteps steps({{L"#32768", [&] {
                       menuOpened = true;
                       input::SendKeys({VK_ESCAPE, VK_ESCAPE});
                     }}});
  input::SendKeys({VK_F10, VK_DOWN});
  user.Pump();
  EXPECT_TRUE(menuOpened) << "F10, then Down opens the first menu";
}

// The window takes no input while it waits for the text editor: a key and a click given to it
// meanwhile are dropped, not handled once the editor has ended.
TEST_F(Win32WindowTest, InputGivenWhileTheEditorIsOpenIsDropped) {
  TempDir dir;
  CurrentFolder here(dir.Path());
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  form.StringGrid2.SetCell(1, 0, "von Hand");
  editor.onShow = [&] {
    // Space on the focused button ("Export Notepad"), and a click on "Gruppen bilden".
    input::SendKeys({VK_SPACE});
    POINT draw = input::Middle(Window("Button1"));
    ClientToScreen(Window("Button1"), &draw);
    input::SendClick(draw);
    Sleep(100);  // the window system has the input queued before the editor "ends"
  };
  user.Click(Window("Button5"), input::Middle(Window("Button5")));
  EXPECT_EQ(editor.shown.size(), 1u) << "no key exported again";
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), "von Hand") << "no click drew again";
  user.Click(Window("Button1"), input::Middle(Window("Button1")));
  EXPECT_NE(form.StringGrid2.Cell(1, 0), "von Hand") << "a click afterwards draws";
}

// While the program waits for another program (the text editor), the window answers the system's
// "are you alive" messages, so that Windows never offers to end it; a tick given meanwhile
// reaches no handler.
TEST_F(Win32WindowTest, TheWindowAnswersWhileItWaitsForAProgram) {
  const std::wstring hold = L"Riegenlos-hold-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, hold.c_str());
  SetEnvironmentVariableW(L"RIEGENLOS_STAND_IN_HOLD", hold.c_str());
  form.Timer1.SetInterval(10);
  form.Timer1.SetEnabled(true);
  user.Pump();
  const int pictures = PictureCounter;
  bool answered = false;
  std::thread system([&] {
    DWORD_PTR result = 0;
    answered =
        SendMessageTimeoutW(window.Hwnd(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result) != 0;
    SetEvent(release);  // the program the window waits for ends
  });
  int picturesDuringTheWait = 0;
  Application().RunBlocking([&] {
    WindowsProcesses().RunAndWait(ProgramFolder() + "tests\\stand_in.exe", {});
    picturesDuringTheWait = PictureCounter;
  });
  system.join();
  SetEnvironmentVariableW(L"RIEGENLOS_STAND_IN_HOLD", nullptr);
  CloseHandle(release);
  EXPECT_TRUE(answered);
  EXPECT_EQ(picturesDuringTheWait, pictures) << "no tick handled";
}

// "Viel Spass heute" typed into the Info box: the first blank presses OK, and the rest, queued
// meanwhile, must not reach "Ende", which has the focus again once the box is gone.
TEST_F(Win32WindowTest, InputGivenWhileAMessageIsOpenIsDropped) {
  SetFocus(Window("Button2"));
  user.Pump();
  ChooseMenuItem(1, 1, {L"RiegenlosMessage", [] {
                          input::SendKeys({'V', 'I', 'E', 'L', VK_SPACE, 'S', 'P', 'A', 'S', 'S',
                                           VK_SPACE, 'H', 'E', 'U', 'T', 'E'});
                          Sleep(100);  // all of it queued before the box handles the first blank
                        }});
  user.Pump();
  EXPECT_FALSE(form.Closed());
  EXPECT_TRUE(IsWindow(window.Hwnd()));
}

// Keys typed on at 5 a second once the box is gone go to the class list, never back to "Ende",
// which a blank would press.
TEST_F(Win32WindowTest, KeysTypedOnAfterAMessageGoToTheClassList) {
  SetFocus(Window("Button2"));
  user.Pump();
  ChooseMenuItem(1, 1, {L"RiegenlosMessage", [] { input::SendKeys({VK_RETURN}); }});
  std::atomic<bool> typed = false;
  std::thread typist([&] {
    for (const WORD key : {WORD{VK_SPACE}, WORD{'X'}, WORD{VK_SPACE}}) {
      Sleep(200);
      input::SendKeys({key});
    }
    typed = true;
  });
  while (!typed && !form.Closed()) user.Pump();
  typist.join();
  user.Pump();
  EXPECT_FALSE(form.Closed());
  EXPECT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), " x ") << "typed into the first name";
}

// Ctrl+Z brings back the list that "anlegen" emptied, also with the list's cell editor open
// (whose own undo would take back only its typing); Ctrl+Y and Ctrl+Shift+Z take it again.
TEST_F(Win32WindowTest, CtrlZBringsBackTheListAndCtrlYTakesTheStepAgain) {
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 2));
  user.Type(L"Ab");
  form.MenuItem2.UserClick();  // "anlegen"
  user.Pump();
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 2));
  ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "");

  user.Key('Z', false, true);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Ab") << "the list before \"anlegen\"";
  EXPECT_EQ(WindowText(Grid("StringGrid1").Editor()), L"Ab");
  user.Key('Z', false, true);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "") << "the typing in that cell, one step";
  user.Key('Y', false, true);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Ab");
  user.Key('Z', true, true);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "") << "\"anlegen\" again";

  user.Click(Window("Edit1"), {2, 5});
  user.Key('Z', false, true);
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Ab") << "from anywhere in the window";
  EXPECT_EQ(form.Edit1.Text(), "3");
}

// Only the left button, pressed and released on the picture: a double-click in the open dialog
// over it closes the dialog on the second press and hands the picture the release alone.
TEST_F(Win32WindowTest, OnlyTheLeftButtonClicksThePicture) {
  user.Click(Window("Image2"), {100, 100}, false);
  POINT at = {100, 100};
  ClientToScreen(Window("Image2"), &at);
  INPUT release = {};
  release.type = INPUT_MOUSE;
  release.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  release.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  release.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP;
  input::Send({release});
  user.Pump();
  EXPECT_FALSE(form.StringGrid2.Visible());
  user.Click(Window("Image2"), {100, 100});
  EXPECT_TRUE(form.StringGrid2.Visible());
  EXPECT_TRUE(IsWindowVisible(Window("StringGrid2")));
}

TEST_F(Win32WindowTest, AMillionRowsScrollAndStayEditable) {
  constexpr int kRows = 1'000'000;
  std::vector<std::string> cells(2 * kRows);
  for (int row = 0; row < kRows; ++row) cells[2 * row] = std::to_string(row + 1);
  cells[2 * (kRows - 1) + 1] =
      "Letzte Zeile mit einem sehr langen Namen, der nicht in die Zelle passt";
  form.StringGrid1.Assign(2, kRows, std::move(cells));
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 2));
  user.Key(VK_END, false, true);
  EXPECT_EQ(form.StringGrid1.Row(), kRows - 1);
  EXPECT_GT(Grid("StringGrid1").TopRow(), kRows - 40);
  SCROLLINFO bar = {sizeof bar, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Window("StringGrid1"), SB_VERT, &bar);
  EXPECT_EQ(bar.nMax, kRows - 1);
  EXPECT_EQ(bar.nPos, Grid("StringGrid1").TopRow());
  EXPECT_EQ(form.StringGrid1.Col(), 1);
  EXPECT_EQ(WindowText(Grid("StringGrid1").Editor()),
            L"Letzte Zeile mit einem sehr langen Namen, der nicht in die Zelle passt")
      << "a long name is whole in the editor";
  user.Type(L"ß");
  EXPECT_EQ(form.StringGrid1.Cell(1, kRows - 1), "ß") << "typing replaces the selected text";
}

}  // namespace
