#pragma once
// The main window on Win32: one window for each control of the form, at the design's place and
// size, bound to the control through its peer; the menu bar, the timers and the hints.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/win32/win32_support.h"

class Win32Window : public Win32Control, public FormPeer {
 public:
  explicit Win32Window(TForm& form);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Shows the window with the focus on the first control of the tab order.
  void Show();
  void CloseWindow() override;
  // The Tafelansicht on the monitor the window is on.
  void OpenBoard() override;
  // "Regeln für die Gruppen", modal; OK hands its rules to the form.
  void OpenRules() override;
  // The window of a control, by the control's name.
  HWND Window(const std::string& name) const { return windows_.at(name); }

  // Tab and Shift+Tab between the controls, for the message loop: returns true when it moved the
  // focus. A control that wants Tab for itself (a table) keeps it; Ctrl+Tab leaves it too.
  bool HandleTab(const MSG& message);
  // The form's chords anywhere in the window go to the form, before any control (an edit control
  // would undo its own text on Ctrl+Z); returns true when it took the key.
  bool HandleShortcuts(const MSG& message);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  class TimerBinding;
  void CreateMenuBar();
  void FitClientArea();
  // Lays the window out at the largest DPI, at most its screen's, at which it fits that screen's
  // work area, and keeps it inside that area (in its middle when centred).
  void FitToScreen(bool centred);
  void ShowContextMenu(LPARAM lParam);
  // The table whose window is window or holds it; nullptr for none.
  TStringGrid* GridAt(HWND window) const;
  // WM_DPICHANGED: the screen's new DPI and the place the system suggests at it.
  void ChangeDpi(UINT dpi, const RECT& suggested);

  TForm& form_;
  HWND lastFocus_ = nullptr;
  std::unique_ptr<Tooltips> tips_;
  std::vector<std::unique_ptr<Win32Control>> controls_;  // parents before their children
  std::map<std::string, HWND> windows_;
  std::vector<HWND> tabChain_;
  std::vector<TMenuItem*> menuItems_;  // a command's number is its index + 1
  std::map<HMENU, TMenuItem*> menus_;
  std::vector<std::unique_ptr<TimerBinding>> timers_;
};

// One message of the thread's queue: keeps the keyboard state the handlers ask about, moves the
// focus on Tab, then translates and dispatches.
void HandleMessage(Win32Window& window, const MSG& message);
// Runs the window's messages until it is closed.
int RunMessageLoop(Win32Window& window);
