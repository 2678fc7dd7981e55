#pragma once
// Keys as the component model names them: Windows' virtual-key numbers (a letter is its capital
// ASCII code), and the modifier keys held with a key as flags. Both front ends translate theirs.
#include <cstdint>

constexpr unsigned ssNone = 0, ssShift = 1, ssCtrl = 2, ssAlt = 4;

// <windows.h> defines the same as a macro.
#ifndef VK_TAB
constexpr int VK_TAB = 9;
#endif

constexpr uint16_t kKeyEscape = 0x1B, kKeySpace = 0x20, kKeyLeft = 0x25, kKeyRight = 0x27,
                   kKeyF11 = 0x7A;
