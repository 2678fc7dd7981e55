#pragma once
// A message box of our own: the system's wraps the longer lines of the help text (under Wine at
// about 40 characters). The text stands in a read-only field, so it can be selected; Ctrl+C
// copies all of it. Modal: the window below takes no input meanwhile, but its timers go on.
#include <windows.h>

#include <functional>
#include <string>

void ShowMessageBox(const std::string& caption, const std::string& text);

// Where a window of this size stands in the middle of its owner (or of the work area), within the
// owner's screen.
POINT CentredOver(HWND owner, int width, int height);
// The message box's frame: a window of a class of ours with a client area of the given size,
// centred over its owner, not yet shown.
HWND CreateCentredDialog(const wchar_t* windowClass, const std::string& caption, int clientWidth,
                         int clientHeight, HWND owner, UINT dpi);
// Shows a dialog and runs it until it is destroyed, the focus first on focus. Modal: the owner
// takes no input meanwhile, but its timers go on. intercept may take a message before the
// dialog's keys do (true: taken).
void RunModalDialog(HWND dialog, HWND owner, HWND focus,
                    const std::function<bool(const MSG&)>& intercept = {});
