#pragma once
// The Win32 windows of the form's controls, each bound to its control through the control's peer.
#include <windows.h>

#include <memory>

#include "platform/components.h"
#include "platform/win32/win32_support.h"

// Creates the window of a control inside its parent window, at the design's place; its parent's
// background colour shows around pictures and behind labels. Raises std::logic_error for a kind
// of control without a window.
std::unique_ptr<Win32Control> CreateControlWindow(TControl& control, HWND parent,
                                                  TColor parentColor, Tooltips& tips);

// What a window holding controls does for them: hands their notifications to their bindings and
// paints their backgrounds in its colour. Returns true when it handled the message.
bool HandleChildMessage(UINT message, WPARAM wParam, LPARAM lParam, TColor color, LRESULT& result);
