#pragma once
// The windows of a Riegenlos64.exe the test started, and the teacher's clicks on them.
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "platform/win32/win32_support.h"
#include "started_program.h"
#include "win32_input.h"

// A child window of the program by its class and text.
inline HWND ChildWindow(HWND parent, const wchar_t* windowClass, const std::wstring& text) {
  struct Search {
    const wchar_t* windowClass;
    const std::wstring& text;
    HWND found;
  } search = {windowClass, text, nullptr};
  EnumChildWindows(
      parent,
      [](HWND hwnd, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        if (lstrcmpiW(name, s->windowClass) != 0 || WindowText(hwnd) != s->text) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The program handles input of another process in its own time.
inline void Settle() {
  Sleep(300);
}

// Whether what the input asked for came about within 10 s: a busy machine may take longer than
// Settle's pause.
template <class Condition>
bool SettlesTo(Condition condition) {
  for (int waited = 0; waited < 10'000; waited += 50) {
    if (condition()) return true;
    Sleep(50);
  }
  return condition();
}

inline void ClickAt(HWND hwnd, POINT at) {
  ClientToScreen(hwnd, &at);
  input::SendClick(at);
  Settle();
}

// The program's main window, brought to the front for the input that follows.
inline HWND MainWindowOf(const StartedProgram& program) {
  HWND window = nullptr;
  EnumThreadWindows(
      program.MainThread(),
      [](HWND hwnd, LPARAM data) {
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        if (std::wstring(name) != L"RiegenlosWindow") return TRUE;
        *reinterpret_cast<HWND*>(data) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&window));
  if (window) {
    SetForegroundWindow(window);
    Settle();
  }
  return window;
}

// A program started by the shell as Explorer starts it (a shortcut, a document by its type). The
// shell need not hand out the process it started (Wine's does not for a shortcut): its window
// tells.
class ShellStarted {
 public:
  explicit ShellStarted(const std::wstring& file) {
    SHELLEXECUTEINFOW execute = {};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = L"open";
    execute.lpFile = file.c_str();
    execute.nShow = SW_SHOWNORMAL;
    EXPECT_TRUE(ShellExecuteExW(&execute)) << "cannot open: error " << GetLastError();
    process_ = execute.hProcess;
  }
  ~ShellStarted() {
    if (process_) CloseHandle(process_);
  }
  ShellStarted(const ShellStarted&) = delete;
  ShellStarted& operator=(const ShellStarted&) = delete;

  // Its main window, waited for up to half a minute and brought to the front for the input that
  // follows; the only one of the test's display when the shell kept the process to itself.
  HWND MainWindow() {
    HWND window = nullptr;
    for (int tries = 0; !window && tries < 300; ++tries) {
      for (HWND w = FindWindowW(L"RiegenlosWindow", nullptr); w && !window;
           w = FindWindowExW(nullptr, w, L"RiegenlosWindow", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (!process_ || owner == GetProcessId(process_)) window = w;
      }
      if (!window) Sleep(100);
    }
    if (!window) return nullptr;
    if (!process_) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      process_ = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, owner);
    }
    WaitForInputIdle(process_, 60000);
    SetForegroundWindow(window);
    Settle();
    return window;
  }
  // Waits for the end; 99 when it does not end within half a minute.
  DWORD ExitCode() {
    DWORD code = 99;
    if (process_ && WaitForSingleObject(process_, 30000) == WAIT_OBJECT_0)
      GetExitCodeProcess(process_, &code);
    return code;
  }

 private:
  HANDLE process_ = nullptr;
};
