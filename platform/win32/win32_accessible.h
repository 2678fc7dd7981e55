#pragma once
// What a screen reader asks of our own windows (the tables, the pictures, the panels), through
// Microsoft Active Accessibility, which every Windows screen reader reads. The system's controls
// (buttons, the number field, the cell editor) speak for themselves.
#include <windows.h>

#include <oleacc.h>

#include <string>

// Debian's mingw-w64 carries a wrong IID_IAccessible; this is the real one.
inline constexpr IID kIAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// A window's answers. Its children are simple elements, numbered from 1.
class AccessibleSource {
 public:
  virtual ~AccessibleSource() = default;
  virtual long AccessibleRole() const = 0;
  virtual std::wstring AccessibleName() const = 0;
  virtual std::wstring AccessibleDescription() const { return {}; }
  virtual long AccessibleChildCount() const { return 0; }
  virtual std::wstring ChildName(long) const { return {}; }
  virtual long ChildRole(long) const { return ROLE_SYSTEM_CLIENT; }
  virtual long ChildState(long) const { return 0; }
  // A child's place in the window's client area.
  virtual RECT ChildRect(long) const { return {}; }
  // The child with the keyboard focus; 0 for none.
  virtual long FocusedChild() const { return 0; }
  // The default action's name ("Drücken"); empty: none.
  virtual std::wstring DefaultAction() const { return {}; }
  virtual void DoDefaultAction() {}
  // The last text the window had a screen reader told, the name of its alert object; empty: none.
  virtual std::wstring AlertText() const { return {}; }
};

// The answer to WM_GETOBJECT for a window whose binding is an AccessibleSource: its client area,
// or its alert, as an IAccessible; 0 for any other object, which the system then answers.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam);

// A system control (the number field, a button) keeps the system's own answers, but with the
// design's name and description where the design gives them, as the Qt window has them, and a
// role of its own where one is given (0: the system's).
void NameForScreenReaders(HWND hwnd, const std::wstring& name, const std::wstring& description,
                          long role = 0);
