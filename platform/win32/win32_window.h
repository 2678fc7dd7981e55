#pragma once
// A form on Win32: one window for each control of the form, at the design's place and size, bound
// to the control through its peer; the menu bar, the timers and the hints. The main window, or a
// modal dialog over its owner.
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/win32/win32_board.h"
#include "platform/win32/win32_support.h"

class Win32Window : public Win32Control, public FormPeer {
 public:
  // owner: a modal dialog over it, of the window class "Riegenlos" and the form's name.
  explicit Win32Window(TForm& form, HWND owner = nullptr);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Shows the window with the focus on the first control of the tab order.
  void Show();
  void CloseWindow() override;
  // The dialog, until the form has its modal result or the program ends. Its owner takes no
  // input meanwhile, but its timers go on.
  void RunModal();
  // The window of a control, by the control's name.
  HWND Window(const std::string& name) const { return windows_.at(name); }

  // Tab and Shift+Tab between the controls, for the message loop: returns true when it moved the
  // focus. A control that wants Tab for itself (a table) keeps it; Ctrl+Tab leaves it too.
  bool HandleTab(const MSG& message);
  // The form's chords anywhere in the window go to the form, before any control (an edit control
  // would undo its own text on Ctrl+Z); returns true when it took the key.
  bool HandleShortcuts(const MSG& message);
  // In a dialog: Return presses the focused button, elsewhere the default one; Esc asks the form
  // to close. Returns true when it took the key.
  bool HandleDialogKeys(const MSG& message);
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

  // The dialog in the middle of its owner, within the owner's screen, at the owner's DPI.
  void PlaceOverOwner();

  TForm& form_;
  HWND owner_;
  bool ended_ = false;  // the dialog has its result
  HWND lastFocus_ = nullptr;
  std::unique_ptr<Tooltips> tips_;
  std::vector<std::unique_ptr<Win32Control>> controls_;  // parents before their children
  std::map<std::string, HWND> windows_;
  std::vector<HWND> tabChain_;
  std::vector<TMenuItem*> menuItems_;  // a command's number is its index + 1
  std::map<HMENU, TMenuItem*> menus_;
  std::vector<std::unique_ptr<TimerBinding>> timers_;
  std::vector<std::unique_ptr<BoardWindow>> boards_;
};

// One message of the thread's queue: keeps the keyboard state the handlers ask about, moves the
// focus on Tab, then translates and dispatches.
void HandleMessage(Win32Window& window, const MSG& message);
// Runs the window's messages until it is closed.
int RunMessageLoop(Win32Window& window);
