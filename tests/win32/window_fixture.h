#pragma once
// The Win32 window under Wine, shown, with what its tests share: a screen reader's view (MSAA),
// input for modal loops, and the places and pixels of windows.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "app/unit1.h"
#include "app/window_design.h"
#include "class_list/class_list.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_grid.h"
#include "platform/win32/win32_support.h"
#include "platform/win32/win32_window.h"
#include "platform/windows/wide.h"
#include "platform/windows/windows_processes.h"
#include "recording_services.h"
#include "started_program.h"
#include "temp_dir.h"
#include "win32_input.h"

inline std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

// A window's place in its parent's client area.
inline TRect PlaceOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

inline COLORREF PixelAt(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return colour;
}

// The tooltip text of a control's window; empty when it has none.
inline std::wstring Tooltip(HWND control) {
  const HWND tips = FindWindowW(TOOLTIPS_CLASSW, nullptr);
  wchar_t hint[256] = L"";
  TTTOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = hint;
  SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  return hint;
}

// A window's client area as a screen reader gets it, through MSAA, as another process would.
class ScreenReader {
 public:
  explicit ScreenReader(HWND hwnd) {
    AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                               reinterpret_cast<void**>(&accessible_));
  }
  ~ScreenReader() {
    if (accessible_) accessible_->Release();
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  bool Found() const { return accessible_ != nullptr; }
  std::wstring Name(long child = CHILDID_SELF) const {
    BSTR name = nullptr;
    if (!accessible_ || FAILED(accessible_->get_accName(Child(child), &name))) return L"(none)";
    std::wstring text = name ? name : L"";
    SysFreeString(name);
    return text;
  }
  long Role(long child = CHILDID_SELF) const {
    VARIANT role;
    VariantInit(&role);
    return accessible_ && SUCCEEDED(accessible_->get_accRole(Child(child), &role)) ? role.lVal : -1;
  }
  long State(long child) const {
    VARIANT state;
    VariantInit(&state);
    return accessible_ && SUCCEEDED(accessible_->get_accState(Child(child), &state)) ? state.lVal
                                                                                     : -1;
  }
  long ChildCount() const {
    long count = -1;
    if (accessible_) accessible_->get_accChildCount(&count);
    return count;
  }
  // The child under a point of the screen.
  long ChildAt(POINT at) const {
    VARIANT child;
    VariantInit(&child);
    if (!accessible_ || accessible_->accHitTest(at.x, at.y, &child) != S_OK) return -1;
    return child.lVal;
  }
  long Focus() const {
    VARIANT focus;
    VariantInit(&focus);
    return accessible_ && accessible_->get_accFocus(&focus) == S_OK ? focus.lVal : -1;
  }
  bool DoDefaultAction() const {
    return accessible_ && SUCCEEDED(accessible_->accDoDefaultAction(Child(CHILDID_SELF)));
  }
  // The object's description or default action, and the answer's code.
  std::pair<HRESULT, std::wstring> Description(long child = CHILDID_SELF) const {
    return Text(&IAccessible::get_accDescription, child);
  }
  std::pair<HRESULT, std::wstring> DefaultAction() const {
    return Text(&IAccessible::get_accDefaultAction, CHILDID_SELF);
  }

 private:
  std::pair<HRESULT, std::wstring> Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT,
                                                                                      BSTR*),
                                        long child) const {
    BSTR text = nullptr;
    if (!accessible_) return {E_FAIL, L""};
    const HRESULT result = (accessible_->*get)(Child(child), &text);
    std::pair<HRESULT, std::wstring> answer{result, text ? text : L""};
    SysFreeString(text);
    return answer;
  }
  static VARIANT Child(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
  }
  IAccessible* accessible_ = nullptr;
};

// What a screen reader hears as a window's name.
inline std::wstring AccessibleName(HWND hwnd) {
  return ScreenReader(hwnd).Name();
}

// The visible window of a class (a menu, a dialog) that our thread has open.
inline HWND OpenWindowOfClass(const wchar_t* windowClass, DWORD thread = GetCurrentThreadId()) {
  struct Search {
    const wchar_t* windowClass;
    HWND found;
  } search = {windowClass, nullptr};
  EnumThreadWindows(
      thread,
      [](HWND hwnd, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        if (!IsWindowVisible(hwnd) || ClassOf(hwnd) != s->windowClass) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The entries of the popup menu that is open, "|" between them.
inline std::wstring OpenMenuEntries() {
  const auto menu =
      reinterpret_cast<HMENU>(SendMessageW(OpenWindowOfClass(L"#32768"), MN_GETHMENU, 0, 0));
  std::wstring entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
    entries += std::wstring(i ? L"|" : L"") + text;
  }
  return entries;
}

// Input for a modal loop (a menu, a dialog) that runs inside the handling of earlier input:
// each step waits on a thread timer until its window is open, then gives its input.
class ModalSteps {
 public:
  struct Step {
    const wchar_t* windowClass;
    std::function<void()> input;
  };
  explicit ModalSteps(std::vector<Step> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 20, Tick);
  }
  ~ModalSteps() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  bool Done() const { return next_ == steps_.size(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalSteps* self = current_;
    if (!self || self->Done()) return;
    const Step& step = self->steps_[self->next_];
    // A dialog is ready for keys once it is the active window: during its set-up it is visible
    // already, and keys then may catch it half-made.
    const HWND open = OpenWindowOfClass(step.windowClass);
    const bool menu = std::wstring(step.windowClass) == L"#32768";
    if (open && (menu || GetActiveWindow() == open)) {
      ++self->next_;
      if (self->Done()) KillTimer(nullptr, self->timer_);
      step.input();
    }
  }

  static inline ModalSteps* current_ = nullptr;
  std::vector<Step> steps_;
  size_t next_ = 0;
  UINT_PTR timer_;
};

// Types the name into the active file dialog and clicks its OK button. A click, not Enter: the
// release of Enter would reach the class list as a key released in it, which marks the list.
inline void ConfirmFileDialog(const std::wstring& name) {
  const HWND dialog = GetActiveWindow();
  input::SendText(name);
  RECT button;
  GetWindowRect(GetDlgItem(dialog, IDOK), &button);
  input::SendClick({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
}

class Win32WindowTest : public testing::Test {
 protected:
  Win32WindowTest() {
    window.Show();
    user.Pump();
  }

  HWND Window(const char* name) { return window.Window(name); }
  GridWindow& Grid(const char* name) {
    return *dynamic_cast<GridWindow*>(Win32Control::Of(Window(name)));
  }
  POINT CellMiddle(const char* grid, int col, int row) {
    const RECT cell = Grid(grid).CellRect(col, row);
    return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  }
  // Chooses an item of a menu of the menu bar by the mouse and the keyboard, as a teacher does.
  void ChooseMenuItem(int menu, int item, ModalSteps::Step afterwards) {
    RECT title;
    GetMenuItemRect(window.Hwnd(), GetMenu(window.Hwnd()), menu, &title);
    ModalSteps steps({{L"#32768",
                       [item] {
                         for (int i = 0; i <= item; ++i) input::SendKeys({VK_DOWN});
                         input::SendKeys({VK_RETURN});
                       }},
                      std::move(afterwards)});
    POINT at = {(title.left + title.right) / 2, (title.top + title.bottom) / 2};
    ScreenToClient(window.Hwnd(), &at);
    user.Click(window.Hwnd(), at);
    EXPECT_TRUE(steps.Done());
  }

  // As in the program: COM runs for the window's life (the file dialogs use the shell's).
  struct ComRun {
    ComRun() { CoInitialize(nullptr); }
    ~ComRun() { CoUninitialize(); }
  } com;
  Win32ApplicationPeer toolkit;
  RecordingClock clock;
  RecordingEditor editor;
  TForm1 form{{.clock = &clock, .editor = &editor}};
  Win32Window window{form};
  Win32Input user{window};
};
