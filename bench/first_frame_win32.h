#pragma once
// Runs the thread's messages until none is left, a paint being the last kind a queue hands out,
// and ends the process there: every window has painted once. Destroying a shown window would
// add the time Wine waits for a window manager to withdraw it, up to 2 s where there is none.
#include <windows.h>

[[noreturn]] inline void EndAtFirstFrame() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  ExitProcess(0);
}
