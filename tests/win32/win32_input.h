#pragma once
// Real input for the Win32 window under test: SendInput puts keys and clicks into the system's
// input queue as a user's would be, and the window's own message handling takes them from there.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win32/win32_window.h"

namespace input {

inline INPUT Key(WORD key, DWORD flags) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = flags;
  return input;
}

inline void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Each key pressed and released, with Shift or Ctrl held around it.
inline void SendKeys(std::initializer_list<WORD> keys, bool shift = false, bool control = false) {
  std::vector<INPUT> inputs;
  if (shift) inputs.push_back(Key(VK_SHIFT, 0));
  if (control) inputs.push_back(Key(VK_CONTROL, 0));
  for (WORD key : keys) {
    inputs.push_back(Key(key, 0));
    inputs.push_back(Key(key, KEYEVENTF_KEYUP));
  }
  if (control) inputs.push_back(Key(VK_CONTROL, KEYEVENTF_KEYUP));
  if (shift) inputs.push_back(Key(VK_SHIFT, KEYEVENTF_KEYUP));
  Send(inputs);
}

// Characters as a keyboard of any layout types them, umlauts included.
inline void SendText(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    for (DWORD flags : {DWORD{KEYEVENTF_UNICODE}, DWORD{KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}) {
      INPUT input = {};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = flags;
      inputs.push_back(input);
    }
  }
  Send(inputs);
}

// A click of a mouse button at a point of the screen.
inline void SendClick(POINT at, bool left = true) {
  std::vector<INPUT> inputs(3);
  const DWORD down = left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
  const DWORD up = left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
  const DWORD flags[3] = {MOUSEEVENTF_MOVE, down, up};
  for (int i = 0; i < 3; ++i) {
    inputs[i].type = INPUT_MOUSE;
    inputs[i].mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    inputs[i].mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    inputs[i].mi.dwFlags = flags[i] | MOUSEEVENTF_ABSOLUTE;
  }
  Send(inputs);
}

// The middle of a window's client area.
inline POINT Middle(HWND hwnd) {
  RECT area;
  GetClientRect(hwnd, &area);
  return {area.right / 2, area.bottom / 2};
}

}  // namespace input

// Input to the window, each followed by the window's handling of it.
class Win32Input {
 public:
  explicit Win32Input(Win32Window& window) : window_(window) {}

  // Handles what is queued, until nothing more arrives for a moment: input from SendInput is
  // queued at once, but the window system may answer it with messages of its own.
  void Pump() {
    for (;;) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) HandleMessage(window_, message);
      // Timers tick on their own: waiting for them would never end.
      const DWORD awaited = QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT;
      if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, awaited) == WAIT_TIMEOUT) return;
    }
  }
  void Key(WORD key, bool shift = false, bool control = false) {
    input::SendKeys({key}, shift, control);
    Pump();
  }
  void Type(const std::wstring& text) {
    input::SendText(text);
    Pump();
  }
  // A click at a point of a window's client area.
  void Click(HWND hwnd, POINT at, bool left = true) {
    ClientToScreen(hwnd, &at);
    input::SendClick(at, left);
    Pump();
  }

 private:
  Win32Window& window_;
};
