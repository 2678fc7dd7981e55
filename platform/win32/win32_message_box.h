#pragma once
// A message box of our own: the system's wraps the longer lines of the help text (under Wine at
// about 40 characters). The text stands in a read-only field, so it can be selected; Ctrl+C
// copies all of it. Modal: the window below takes no input meanwhile, but its timers go on.
#include <string>

void ShowMessageBox(const std::string& caption, const std::string& text);
