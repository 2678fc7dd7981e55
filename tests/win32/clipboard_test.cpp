// Strg+V and Strg+C with another program on the other end of the clipboard, and a file dropped
// on the window, under Wine.
#include <windows.h>

#include <shlobj.h>  // DROPFILES

#include <cstring>

#include "copied_column.h"
#include "window_fixture.h"

namespace {

class Win32ClipboardTest : public Win32WindowTest {
 protected:
  // tests\clipboard_tool.exe run to its end, the window answering meanwhile; its exit code.
  DWORD ClipboardTool(const std::string& arguments) {
    std::wstring line =
        L"\"" + Wide(ProgramFolder()) + L"tests\\clipboard_tool.exe\" " + Wide(arguments);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
      return 98;
    while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 30000, QS_ALLINPUT) ==
           WAIT_OBJECT_0 + 1)
      user.Pump();
    DWORD code = 99;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
  }
  TempDir dir;
};

TEST_F(Win32ClipboardTest, AColumnAnotherProgramCopiedIsPastedWithStrgV) {
  WriteFile(dir / "Spalte.txt", kCopiedColumn);
  ASSERT_EQ(ClipboardTool("put \"" + dir / "Spalte.txt" + "\""), 0u);
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 1));
  ASSERT_EQ(GetFocus(), Grid("StringGrid1").Editor());
  user.Key('V', false, true);
  ExpectCopiedColumnFromTheSecondRow(form);
}

TEST_F(Win32ClipboardTest, StrgCGivesAnotherProgramTheGroupsAsTextAndHtml) {
  form.StringGrid1.SetCell(1, 1, "Zoë");
  form.RadioButton2.SetChecked(true);  // "Anzahl Gruppen" 1: both in the first group
  form.Edit1.SetText("1");
  form.Button1.UserClick();
  user.Pump();
  user.Click(Window("StringGrid2"), CellMiddle("StringGrid2", 1, 0));
  user.Key('C', false, true);
  ASSERT_EQ(ClipboardTool("take \"" + dir / "text.txt" + "\""), 0u);
  const std::string text = ReadFile(dir / "text.txt");
  EXPECT_TRUE(text == "Gruppe 1:\tName1\tZoë\r\n" || text == "Gruppe 1:\tZoë\tName1\r\n") << text;
  ASSERT_EQ(ClipboardTool("take \"" + dir / "html.txt" + "\" html"), 0u);
  const std::string html = ReadFile(dir / "html.txt");
  EXPECT_TRUE(html.starts_with("Version:0.9\r\nStartHTML:")) << html;
  EXPECT_NE(html.find("<td>Gruppe 1:</td>"), std::string::npos) << html;
}

// The class list's cell editor is open whenever the list has the focus: a right click on it, and
// Shift+F10 in it, open the table's menu, not the edit control's.
TEST_F(Win32ClipboardTest, TheClassListsMenuOpensOnItsOpenCellEditor) {
  const auto menuEntries = [&](const std::function<void()>& open) {
    std::wstring entries;
    ModalSteps steps({{L"#32768", [&] {
                         entries = OpenMenuEntries();
                         input::SendKeys({VK_ESCAPE});
                       }}});
    open();
    EXPECT_TRUE(steps.Done());
    return entries;
  };
  const HWND editor = Grid("StringGrid1").Editor();
  user.Click(Window("StringGrid1"), CellMiddle("StringGrid1", 1, 2));
  ASSERT_EQ(GetFocus(), editor);
  const std::wstring expected = L"Kopieren (Strg+C)|Einfügen (Strg+V)|Regeln … (Strg+R)";
  EXPECT_EQ(menuEntries([&] { user.Click(editor, {5, 5}, false); }), expected);
  EXPECT_EQ(menuEntries([&] { user.Key(VK_F10, true); }), expected);
}

// The Explorer's drop: a DROPFILES block with the file's name, to the window under the mouse.
TEST_F(Win32ClipboardTest, AListeDroppedOnTheClassListOpens) {
  WriteFile(dir / "7b.liste", "1,Jörg\r\n2,Zoë\r\n");
  const std::wstring path = Wide(dir / "7b.liste");
  const size_t size = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(),
              path.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  PostMessageW(window.Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
  user.Pump();
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Jörg");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Zoë");
  EXPECT_NE(GetWindowLongPtrW(window.Hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0)
      << "the Explorer drops only on a window that takes files";
}

}  // namespace
