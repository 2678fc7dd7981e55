/*
 * Binds a TForm to a top-level window: the main window with a menu bar when there is no owner,
 * otherwise a modal dialog over its owner. The constructor creates the window, sizes it for its
 * screen or owner, then creates the controls, the Tab order, timers and boards. Both message loops
 * pass each message through HandleMessage, which tries shortcuts and Tab before dispatching;
 * BoundProc then brings the window's own messages to Handle, which turns them into calls on the
 * form. Main window and dialog end differently: the first is destroyed and posts the quit message,
 * the second only sets ended_ so that RunModal can enable the owner before the window disappears.
 */
#include "platform/win32/win32_window.h"

#include <shellapi.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/application.h"
#include "platform/string_grid.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_controls.h"
#include "platform/win32/win32_message_box.h"
#include "platform/windows/wide.h"

namespace {
constexpr wchar_t kWindowClass[] = L"RiegenlosWindow";
// WS_CLIPCHILDREN keeps the background fill in WM_ERASEBKGND from painting over the controls.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Without a sizing frame or minimise and maximise boxes, a dialog keeps the size the layout gave
// it.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// The window class of a form: the main window's, or one per dialog, registered at its first use.
std::wstring WindowClassOf(const TForm& form, bool dialog) {
  if (!dialog) {
    static const bool registered =
        (RegisterWindowClass(kWindowClass, BoundProc<Win32Window>, 0, nullptr,
                             LoadIconW(GetModuleHandleW(nullptr), L"MAINICON")),
         true);
    (void)registered;
    return kWindowClass;
  }
  // Holds the names registered so far; insert reports true only for a new one, so a dialog opened
  // a second time reuses its class.
  static std::set<std::wstring> registered;
  const std::wstring name = L"Riegenlos" + Wide(form.Name());
  if (registered.insert(name).second)
    RegisterWindowClass(registered.find(name)->c_str(), BoundProc<Win32Window>);
  return name;
}
}  // namespace

// Keeps a system timer in step with a TTimer. The id is the binding's place in timers_ plus one,
// by which WM_TIMER finds it again.
class Win32Window::TimerBinding : public TimerPeer {
 public:
  // A timer that is already enabled starts here, without waiting for a change.
  TimerBinding(TTimer& timer, HWND hwnd, UINT_PTR id) : timer_(timer), hwnd_(hwnd), id_(id) {
    timer_.SetPeer(this);
    TimerChanged();
  }
  ~TimerBinding() override {
    // Detached first, so that a later change to the timer cannot reach a binding that is gone.
    timer_.SetPeer(nullptr);
    KillTimer(hwnd_, id_);
  }
  void TimerChanged() override {
    // Stopping first serves both cases: a disabled timer stays stopped, and an enabled one starts
    // afresh with its current interval.
    KillTimer(hwnd_, id_);
    if (timer_.Enabled()) SetTimer(hwnd_, id_, static_cast<UINT>(timer_.Interval()), nullptr);
  }
  TTimer& Timer() { return timer_; }

 private:
  TTimer& timer_;
  HWND hwnd_;
  UINT_PTR id_;
};

Win32Window::Win32Window(TForm& form, HWND owner) : form_(form), owner_(owner) {
  const std::wstring windowClass = WindowClassOf(form, owner != nullptr);
  const DWORD style = owner ? kDialogStyle : kWindowStyle;
  // A first estimate from the unscaled design size, counting one line of menu for the main window;
  // FitClientArea corrects it later.
  RECT frame = {0, 0, form.clientWidth, form.clientHeight};
  AdjustWindowRectEx(&frame, style, !owner, 0);
  // The binding is attached only once CreateWindowExW has returned, so messages sent during
  // creation go to DefWindowProcW.
  Attach(CreateWindowExW(owner ? WS_EX_DLGMODALFRAME : 0, windowClass.c_str(),
                         Wide(form.caption).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                         frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                         GetModuleHandleW(nullptr), nullptr));
  if (!hwnd_)  // the system's code says why: seen once under Wine in a test lane
    throw std::runtime_error("The window " + form.Name() + " failed (system error " +
                             std::to_string(GetLastError()) + ")");
  tips_ = std::make_unique<Tooltips>(hwnd_);
  if (owner) {
    NameForScreenReaders(hwnd_, Wide(form.caption), L"", ROLE_SYSTEM_DIALOG);
    PlaceOverOwner();
  } else {
    // The menu comes before the fitting, because it takes height that FitToScreen has to measure.
    CreateMenuBar();
    FitToScreen(true);
  }

  // Controls come parents first, each parent's children bottom to top.
  for (TControl* control : form.Controls()) {
    // The parent's window must already be in windows_, otherwise at() throws; this is why parents
    // have to come first.
    const HWND parent = control->Parent() ? windows_.at(control->Parent()->Name()) : hwnd_;
    const auto* panel = dynamic_cast<const TPanel*>(control->Parent());
    const TColor background = panel ? panel->Color() : form.color;
    std::unique_ptr<Win32Control> window =
        CreateControlWindow(*control, parent, background, *tips_);
    // Each new window goes on top of its siblings, which turns the bottom-to-top order of the form
    // into the stacking order.
    SetWindowPos(window->Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    windows_[control->Name()] = window->Hwnd();
    controls_.push_back(std::move(window));
  }
  for (TControl* control : form.TabOrder()) tabChain_.push_back(windows_.at(control->Name()));
  // The first timer gets id 1, and Handle subtracts one again to index timers_.
  UINT_PTR id = 0;
  for (TTimer* timer : form.ComponentsOf<TTimer>())
    timers_.push_back(std::make_unique<TimerBinding>(*timer, hwnd_, ++id));
  for (TBoard* board : form.ComponentsOf<TBoard>())
    boards_.push_back(std::make_unique<BoardWindow>(*board, hwnd_));
  // A file dropped on any of its controls comes to the window.
  if (form.OnDropFile) DragAcceptFiles(hwnd_, TRUE);
  // Last, so that the form gets its peer only when the controls, timers and boards exist.
  form_.SetPeer(this);
}

// Takes down in reverse what the constructor built, with the form detached first so that it no
// longer calls a window being dismantled.
Win32Window::~Win32Window() {
  form_.SetPeer(nullptr);
  timers_.clear();
  boards_.clear();
  while (!controls_.empty()) controls_.pop_back();  // children before their parents
  tips_.reset();
  // The main window may already have been destroyed by WM_CLOSE or CloseWindow. If it still
  // exists, the layout property is removed before the window goes.
  if (IsWindow(hwnd_)) {
    SetLayoutDpi(hwnd_, 0);
    DestroyWindow(hwnd_);
  }
}

// The menu bar may take more room than one line: the client area keeps the designed size, at the
// window's DPI.
void Win32Window::FitClientArea() {
  // Grows or shrinks the outer size by what the client area lacks. With a client height of 580, a
  // wanted 600 and an outer height of 659, the window becomes 679 high, whatever the menu and
  // frame take.
  const UINT dpi = DpiOf(hwnd_);
  RECT client;
  GetClientRect(hwnd_, &client);
  RECT outer;
  GetWindowRect(hwnd_, &outer);
  SetWindowPos(hwnd_, nullptr, 0, 0,
               outer.right - outer.left + Scaled(form_.clientWidth, dpi) - client.right,
               outer.bottom - outer.top + Scaled(form_.clientHeight, dpi) - client.bottom,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

// Measures the window at the screen's DPI, lowers the layout DPI if it would not fit the work
// area, then centres it or keeps its place within that area.
void Win32Window::FitToScreen(bool centred) {
  // An earlier, smaller layout DPI would otherwise still limit DpiOf, and the window could not
  // grow back on a larger screen.
  SetLayoutDpi(hwnd_, 0);
  FitClientArea();  // at the screen's DPI: the frame around the client area
  MONITORINFO monitor = {sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  RECT outer, client;
  GetWindowRect(hwnd_, &outer);
  GetClientRect(hwnd_, &client);
  const int dpi = static_cast<int>(DpiOf(hwnd_));
  const int fitting = FittingDpi(
      dpi, {form_.clientWidth, form_.clientHeight},
      {outer.right - outer.left - client.right, outer.bottom - outer.top - client.bottom},
      {work.right - work.left, work.bottom - work.top});
  if (fitting < dpi) SetLayoutDpi(hwnd_, static_cast<UINT>(fitting));
  FitClientArea();
  GetWindowRect(hwnd_, &outer);
  const LONG width = outer.right - outer.left, height = outer.bottom - outer.top;
  const LONG left = centred ? work.left + (work.right - work.left - width) / 2 : outer.left;
  const LONG top = centred ? work.top + (work.bottom - work.top - height) / 2 : outer.top;
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
  // On a work area from 0 to 1024 a window 1200 wide would give -176; it becomes 0, so the left
  // edge stays visible.
  SetWindowPos(hwnd_, nullptr, std::clamp(left, work.left, std::max(work.left, work.right - width)),
               std::clamp(top, work.top, std::max(work.top, work.bottom - height)), 0, 0,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void Win32Window::PlaceOverOwner() {
  // The dialog takes over the owner's scale, even where that was lowered to fit the screen; DpiOf
  // still caps it at the dialog's own screen.
  SetLayoutDpi(hwnd_, DpiOf(owner_));
  FitClientArea();
  RECT outer;
  GetWindowRect(hwnd_, &outer);
  const POINT at = CentredOver(owner_, outer.right - outer.left, outer.bottom - outer.top);
  SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

// Runs a nested message loop until CloseWindow sets ended_, the window is gone or the program
// quits. The window is only hidden at the end; the destructor destroys it.
void Win32Window::RunModal() {
  EnableWindow(owner_, FALSE);
  Show();
  MSG message{};
  bool quit = false;
  while (!ended_ && IsWindow(hwnd_)) {
    // 0 is the quit message and -1 an error; both leave the loop.
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
      quit = true;
      break;
    }
    // A key used up here skips HandleMessage altogether, so it is neither recorded as held down
    // nor dispatched.
    if (HandleDialogKeys(message)) continue;
    HandleMessage(*this, message);
  }
  // The owner first: the focus goes back to it, not to another program.
  EnableWindow(owner_, TRUE);
  SetActiveWindow(owner_);
  ShowWindow(hwnd_, SW_HIDE);
  // This loop has swallowed the quit message, so it is posted again with its exit code for the
  // loop outside.
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

// Handles Escape and Return for dialogs only, as the main window has no owner. Escape counts as
// handled whatever the form answers to the close request.
bool Win32Window::HandleDialogKeys(const MSG& message) {
  if (!owner_ || message.message != WM_KEYDOWN) return false;
  if (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd)) return false;
  if (message.wParam == VK_ESCAPE) {
    form_.UserCloseRequest();
    return true;
  }
  if (message.wParam != VK_RETURN) return false;
  // A focused button takes Return ahead of the default one, so Return on a cancel button does not
  // confirm.
  for (TControl* control : form_.Controls()) {
    auto* button = dynamic_cast<TButton*>(control);
    if (button && windows_.at(button->Name()) == message.hwnd) {
      button->UserClick();
      return true;
    }
  }
  for (TControl* control : form_.Controls())
    if (auto* button = dynamic_cast<TButton*>(control); button && button->isDefault) {
      button->UserClick();
      return true;
    }
  return false;
}

// Builds two levels: items without a parent become popups, the rest their entries. A parent must
// come before its entries, or popups.at throws.
void Win32Window::CreateMenuBar() {
  HMENU bar = CreateMenu();
  std::map<TMenuItem*, HMENU> popups;
  for (TMenuItem* item : form_.MenuItems()) {
    const std::wstring caption = Wide(item->caption);
    if (!item->parent) {
      HMENU popup = CreatePopupMenu();
      AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), caption.c_str());
      popups[item] = popup;
      menus_[popup] = item;
      continue;
    }
    // Added before its size is used as the command id, so ids start at 1: the third entry gets id
    // 3 and WM_COMMAND finds it at menuItems_[2].
    menuItems_.push_back(item);
    AppendMenuW(popups.at(item->parent), MF_STRING, menuItems_.size(), caption.c_str());
  }
  SetMenu(hwnd_, bar);
}

void Win32Window::Show() {
  // Shown before the focus is chosen, because IsWindowVisible is false for a control while its
  // parent is hidden.
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
  SetForegroundWindow(hwnd_);
  for (HWND candidate : tabChain_)
    if (IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
      SetFocus(candidate);
      break;
    }
}

void Win32Window::CloseWindow() {
  if (owner_)
    ended_ = true;  // RunModal gives the owner back its input before the dialog goes
  else
    DestroyWindow(hwnd_);
}

// Moves the focus along tabChain_, backwards with Shift, skipping hidden and disabled controls.
// Returns true even when no control could take the focus, so the Tab is not dispatched.
bool Win32Window::HandleTab(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  // With Alt held, Tab belongs to the system's window switching.
  if (GetKeyState(VK_MENU) < 0) return false;
  if (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd)) return false;
  // Ctrl+Tab leaves even a control that keeps Tab: the keyboard alone reaches every command.
  const LRESULT wants =
      SendMessageW(message.hwnd, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&message));
  if (GetKeyState(VK_CONTROL) >= 0 && (wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) return false;
  // The focus may lie in a child of a listed control, such as a table's cell editor, so
  // descendants count as the control itself.
  const auto current = std::find_if(tabChain_.begin(), tabChain_.end(), [&](HWND c) {
    return c == message.hwnd || IsChild(c, message.hwnd);
  });
  const int count = static_cast<int>(tabChain_.size());
  const int step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
  // With the focus outside the chain, the start is chosen so that the first step lands on an end:
  // -1 + 1 = 0 going forward, and with five controls (0 - 1 + 5) % 5 = 4 going back.
  int at = current == tabChain_.end() ? (step > 0 ? -1 : 0)
                                      : static_cast<int>(current - tabChain_.begin());
  for (int tried = 0; tried < count; ++tried) {
    // Adding count keeps the remainder from going negative. An empty chain never gets here, so
    // there is no division by zero.
    at = (at + step + count) % count;
    const HWND next = tabChain_[at];
    if (!IsWindowVisible(next) || !IsWindowEnabled(next)) continue;
    SetFocus(next);
    // A field entered by Tab has its text selected, ready to be typed over.
    wchar_t windowClass[16] = {};
    GetClassNameW(next, windowClass, 16);
    if (lstrcmpiW(windowClass, L"EDIT") == 0) SendMessageW(next, EM_SETSEL, 0, -1);
    break;
  }
  return true;
}

// Finds the table that a window is or lies within. A null window matches none and gives nullptr.
TStringGrid* Win32Window::GridAt(HWND window) const {
  for (TControl* control : form_.Controls()) {
    auto* grid = dynamic_cast<TStringGrid*>(control);
    if (!grid) continue;
    const HWND table = windows_.at(grid->Name());
    if (window == table || IsChild(table, window)) return grid;
  }
  return nullptr;
}

// Offers a key to the form, together with the state of the table it was pressed in, so that the
// form can tell a key meant for a table from one meant for its open cell editor.
bool Win32Window::HandleShortcuts(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  if (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd)) return false;
  FocusedTable focused{.grid = GridAt(message.hwnd)};
  if (focused.grid && message.hwnd != windows_.at(focused.grid->Name())) {  // its cell editor
    DWORD start = 0, end = 0;
    SendMessageW(message.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    focused.editorOpen = true;
    focused.editorHasSelection = start != end;
  }
  return form_.UserShortCut(static_cast<uint16_t>(message.wParam), HeldModifiers(), focused);
}

// The tables' menus, as the form gives them; the designed menus stay as they are. The table is
// the window under the mouse, or with the focus for the menu key (on its way up the message names
// the child it passed last).
void Win32Window::ShowContextMenu(LPARAM lParam) {
  // The casts to short keep the sign: on a screen left of the main one x can be -100, which LOWORD
  // alone would give as 65436.
  POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // -1 is how the system marks the menu key, which brings no position; the menu then opens at the
  // mouse pointer.
  const bool fromKeyboard = lParam == -1;
  if (fromKeyboard) GetCursorPos(&at);
  TStringGrid* grid = GridAt(fromKeyboard ? GetFocus() : WindowFromPoint(at));
  if (!grid) return;
  const std::vector<MenuCommand> commands = form_.TableMenu(*grid);
  if (commands.empty()) return;
  HMENU menu = CreatePopupMenu();
  for (size_t i = 0; i < commands.size(); ++i)
    AppendMenuW(menu, MF_STRING, i + 1, Wide(commands[i].caption).c_str());
  // TPM_RETURNCMD returns the choice instead of sending WM_COMMAND, so these ids cannot be
  // mistaken for the menu bar's. 0 means nothing was chosen, hence the ids from 1.
  const BOOL chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
  DestroyMenu(menu);
  if (chosen >= 1) commands[static_cast<size_t>(chosen) - 1].run();
}

// On a screen of another scale: where the system suggests, and everything at the new DPI.
void Win32Window::ChangeDpi(UINT dpi, const RECT& suggested) {
  // Stored first, because DpiOf reads it for all the fitting and for the controls' layout below.
  SetScreenDpi(hwnd_, dpi);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  FitToScreen(false);
  // Only after FitToScreen, which may still lower the layout DPI that the controls ask for.
  for (const auto& control : controls_) control->DpiChanged();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // Messages that concern child windows are answered first; only what is left reaches the switch.
  if (HandleChildMessage(message, wParam, lParam, form_.color, result)) return result;
  switch (message) {
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(hwnd_, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, SolidBrush(form_.color));
      return 1;
    }
    case WM_COMMAND:
      // A null lParam and a zero high word mark a menu choice; the range check guards the index.
      if (lParam == 0 && HIWORD(wParam) == 0 && LOWORD(wParam) >= 1 &&
          LOWORD(wParam) <= menuItems_.size())
        menuItems_[LOWORD(wParam) - 1]->UserClick();
      return 0;
    case WM_INITMENUPOPUP: {
      // The system menu and a table's context menu send this message too; they are not in menus_
      // and are passed over.
      const auto menu = menus_.find(reinterpret_cast<HMENU>(wParam));
      if (menu != menus_.end()) menu->second->UserClick();
      return 0;
    }
    case WM_CONTEXTMENU:
      ShowContextMenu(lParam);
      return 0;
    case WM_DROPFILES: {
      const auto drop = reinterpret_cast<HDROP>(wParam);
      // The first call returns the length without the terminator, so one is added for the copy and
      // dropped again below. Only the first of several dropped files is taken.
      std::wstring path(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
      DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size()));
      DragFinish(drop);
      path.resize(path.size() - 1);
      form_.UserDropFile(Utf8(path));
      return 0;
    }
    case WM_DPICHANGED:
      ChangeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_TIMER:
      if (wParam >= 1 && wParam <= timers_.size()) timers_[wParam - 1]->Timer().UserTick();
      return 0;
    case WM_ACTIVATE:
      // Back in front, the focus returns to the control that had it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        lastFocus_ = GetFocus();
      } else if (lastFocus_ && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
        // Returns without DefWindowProcW, which would move the focus to the window itself.
        return 0;
      }
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    case kFocusFirstControl:
      for (const HWND control : tabChain_)
        if (IsWindowVisible(control) && IsWindowEnabled(control)) {
          SetFocus(control);
          break;
        }
      return 0;
    case WM_CLOSE:
      if (form_.Closed() || form_.UserCloseRequest()) {
        // The close request may already have destroyed the window through CloseWindow.
        if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
      }
      return 0;
    case WM_DESTROY:
      // Only the main window ends the program; a dialog's end must not stop the loop outside.
      if (!owner_) PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

// The common path of both loops. Key state is recorded first, even for keys that a shortcut then
// uses up. Bit 30 of lParam tells that the key was already down, which filters out repeats. A key
// taken by HandleShortcuts or HandleTab is not translated, so no character follows from it.
void HandleMessage(Win32Window& window, const MSG& message) {
  // An auto-repeated key is still the one held down.
  const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  if ((down && !(message.lParam & (1 << 30))) || up)
    Application().SetKeyDown(static_cast<int>(message.wParam), down);
  if (window.HandleShortcuts(message) || window.HandleTab(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

int RunMessageLoop(Win32Window& window) {
  MSG message;
  // The comparison with 0 also ends the loop on the error value -1, which a plain truth test would
  // take for a message.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    HandleMessage(window, message);
    // A nested loop (a dialog's, a menu's) may have taken the quit message that the window's end
    // posted: without its window the program ends all the same.
    if (!IsWindow(window.Hwnd())) return 0;
  }
  return static_cast<int>(message.wParam);
}
