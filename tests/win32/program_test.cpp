// The real Riegenlos64.exe, started as a teacher starts it and used for a round. tests/win32/
// watch_faults.sh runs it with Wine's log of exceptions in window procedures on: Wine swallows
// such a fault, Windows may end the program with it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/window_state.h"
#include "platform/system.h"
#include "platform/win32/win32_support.h"
#include "platform/windows/wide.h"
#include "platform/windows/windows_user_folders.h"
#include "program_window.h"
#include "started_program.h"
#include "temp_dir.h"
#include "win32_input.h"

namespace {

std::wstring ProgramLine() {
  return L"\"" + Wide(ProgramFolder() + "Riegenlos64.exe") + L"\"";
}

}  // namespace

TEST(Win32ProgramWatched, ATeachersRoundEndsWithExitCodeZero) {
  TempDir dir;
  CurrentFolder here(dir.Path());
  StartedProgram program(ProgramLine());
  const HWND window = MainWindowOf(program);
  ASSERT_NE(window, nullptr) << "no main window";

  const HWND list = ChildWindow(window, L"RiegenlosGrid", L"Klassenliste");
  ASSERT_NE(list, nullptr);
  ClickAt(list, {40, 25});  // the name cell of the second row
  input::SendText(L"Jörg Weiß");
  for (WORD key : {VK_LEFT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_TAB, VK_F2, VK_END, VK_HOME})
    input::SendKeys({key});
  Settle();
  ClickAt(ChildWindow(window, L"Button", L"Gruppen bilden"), {5, 5});
  const HWND result = ChildWindow(window, L"RiegenlosGrid", L"Gruppeneinteilung");
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(IsWindowVisible(result)) << "the draw showed the result";
  ClickAt(result, {100, 10});
  input::SendText(L"Zoë");
  input::SendKeys({VK_RIGHT, VK_DOWN, VK_NEXT, VK_END});
  Settle();
  // Smaller and larger than designed: the tables scroll within what they show.
  for (int width : {300, 1200}) {
    SetWindowPos(window, nullptr, 0, 0, width, width * 2 / 3, SWP_NOZORDER | SWP_NOMOVE);
    Settle();
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.ExitCode(), 0u);
}

// Class lists in deep folders open where Windows 10 and later allow paths beyond MAX_PATH: the
// program says in its manifest that it can take them.
TEST(Win32Program, TheManifestDeclaresLongPathAwareness) {
  const HMODULE program = LoadLibraryExW(Wide(ProgramFolder() + "Riegenlos64.exe").c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  const HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr) << "no manifest";
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(program, found))),
                             SizeofResource(program, found));
  EXPECT_NE(manifest.find("<ws2:longPathAware>true</ws2:longPathAware>"), std::string::npos);
  EXPECT_NE(manifest.find("http://schemas.microsoft.com/SMI/2016/WindowsSettings"),
            std::string::npos);
  FreeLibrary(program);
}

// Ended at once after a class was typed (as by a crash or a power cut): started again, the
// program shows the designed start, and its first Strg+Z brings the class back with the red
// frame, which "Ende" then keeps.
namespace {
// The colour of Panel1's edge around the class list: red for a list not saved in a file.
COLORREF FrameColour(HWND window) {
  HDC dc = GetDC(window);
  const COLORREF colour = GetPixel(dc, 17, 13);
  ReleaseDC(window, dc);
  return colour;
}

// A cell of the class list in the state file; empty while the file holds none.
std::string KeptCell(const std::string& stateFile, size_t cell) {
  try {
    const auto kept = ParseWindowState(ReadRegularFile(stateFile, kMaxWindowStateBytes));
    return kept && kept->classList ? kept->classList->cells.at(cell) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}
}  // namespace

TEST(Win32Program, AfterAHardEndTheFirstUndoBringsBackTheTypedClass) {
  const std::string stateFile = WindowsUserFolders().State() + kWindowStateFile;
  DeleteFileW(Wide(stateFile).c_str());
  TempDir dir;
  CurrentFolder here(dir.Path());
  {
    StartedProgram program(ProgramLine());
    const HWND window = MainWindowOf(program);
    ASSERT_NE(window, nullptr) << "no main window";
    ClickAt(ChildWindow(window, L"RiegenlosGrid", L"Klassenliste"), {40, 25});
    for (const wchar_t* name : {L"Jörg Weiß", L"Zoë"}) {
      input::SendText(name);
      input::SendKeys({VK_RETURN});
    }
    // Ended hard once it has kept what was typed, as it does after each name.
    ASSERT_TRUE(SettlesTo([&stateFile] { return KeptCell(stateFile, 5) == "Zoë"; }));
    program.Kill();
  }
  StartedProgram program(ProgramLine());
  const HWND window = MainWindowOf(program);
  ASSERT_NE(window, nullptr) << "no main window";
  EXPECT_NE(FrameColour(window), RGB(255, 0, 0)) << "the start as designed";
  input::SendKeys({'Z'}, false, true);
  EXPECT_TRUE(SettlesTo([window] { return FrameColour(window) == RGB(255, 0, 0); }))
      << "the red frame: a list not saved in a file";
  ClickAt(ChildWindow(window, L"Button", L"Ende"), {5, 5});
  EXPECT_EQ(program.ExitCode(), 0u);
  EXPECT_EQ(KeptCell(stateFile, 3), "Jörg Weiß") << "row 2, the name";
  EXPECT_EQ(KeptCell(stateFile, 5), "Zoë");

  // After "Ende" as after the hard end.
  StartedProgram again(ProgramLine());
  const HWND next = MainWindowOf(again);
  ASSERT_NE(next, nullptr) << "no main window";
  input::SendKeys({'Z'}, false, true);
  EXPECT_TRUE(SettlesTo([next] { return FrameColour(next) == RGB(255, 0, 0); }))
      << "the class back after Ende";
  PostMessageW(next, WM_CLOSE, 0, 0);
  EXPECT_EQ(again.ExitCode(), 0u);
  DeleteFileW(Wide(stateFile).c_str());
}
