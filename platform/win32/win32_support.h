#pragma once
// What every Win32 binding shares: fonts, colours, hints, and the link from a window to the
// binding that owns it.
#include <windows.h>

#include <string>

#include "platform/components.h"

// A window of ours or a standard control bound to a component. The window's user data points
// here, so that a parent hands its children's notifications to the right binding.
class Win32Control {
 public:
  virtual ~Win32Control() = default;
  HWND Hwnd() const { return hwnd_; }
  // A notification the window sent its parent (WM_COMMAND).
  virtual void Command(WORD) {}
  // The window now shows at another DPI (moved to a screen of another scale): places, sizes and
  // fonts again.
  virtual void DpiChanged() {}
  // The binding of a window; nullptr for windows that are not ours.
  static Win32Control* Of(HWND hwnd);

 protected:
  // Ties a created window to this binding.
  void Attach(HWND hwnd);
  HWND hwnd_ = nullptr;
};

// The window procedure of a class whose windows are bound to a T: the binding's Handle takes their
// messages, the system those that come before the window is bound (during CreateWindowExW).
template <class T>
LRESULT CALLBACK BoundProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* bound = dynamic_cast<T*>(Win32Control::Of(hwnd)))
    return bound->Handle(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Sent to the top-level window by a control that lost the focus by being disabled or hidden: the
// window gives it to its first control that can take it, so that a screen reader is never left
// without a focus.
constexpr UINT kFocusFirstControl = WM_APP + 1;

// The DPI a window shows at: its screen's, or the smaller one its top-level window is laid out
// at because it would not fit its screen otherwise.
UINT DpiOf(HWND hwnd);
// The DPI of a window's screen, at which the system draws its parts (scroll bars, a radio's
// circle) whatever the layout's.
UINT ScreenDpiOf(HWND hwnd);
// Lays a top-level window and its children out at a DPI below their screen's; 0: the screen's.
void SetLayoutDpi(HWND topLevel, UINT dpi);
// The DPI of the screen a top-level window is now on, as WM_DPICHANGED tells it.
void SetScreenDpi(HWND topLevel, UINT dpi);

// The design's font at a DPI: a negative LOGFONT height is the character height in pixels. Where
// the face is missing, a condensed face of the same height takes its place, never a wide one.
HFONT DesignFont(const TFont& font, UINT dpi);
// The system's font for dialogs and controls without a design font, at a DPI.
HFONT DefaultFont(UINT dpi);
// The face GDI really gives for a font.
std::wstring FontFace(HFONT font);

// The hints of one window as tooltips.
class Tooltips {
 public:
  explicit Tooltips(HWND owner);
  ~Tooltips();
  // The hint of a control's window; empty: none.
  void Set(HWND control, const std::string& hint);

 private:
  HWND tip_;
};

// A window's text, whole.
std::wstring WindowText(HWND hwnd);
// The modifier keys held now, as the component model's flags (ssShift, ssCtrl, ssAlt).
unsigned HeldModifiers();
// The width a window's text takes in a font.
int TextWidth(HWND hwnd, HFONT font);
// Asks a device context with a font selected into it, and puts the context's own font back.
template <class Ask>
auto WithFont(HDC dc, HFONT font, Ask ask) {
  HGDIOBJ old = SelectObject(dc, font);
  const auto answer = ask(dc);
  SelectObject(dc, old);
  return answer;
}
// The same with a device context of a window (the screen's for none).
template <class Ask>
auto AskWithFont(HWND hwnd, HFONT font, Ask ask) {
  HDC dc = GetDC(hwnd);
  const auto answer = WithFont(dc, font, ask);
  ReleaseDC(hwnd, dc);
  return answer;
}
// The font, or a cut of it with narrower letters, in which a control's caption fits room pixels:
// the rule for every caption, in a design font or in the system's.
HFONT FittingFont(HWND control, HFONT font, int room);

// Visible, enabled and hint of a control onto its window.
void SyncWindow(HWND hwnd, const TControl& control, Tooltips& tips);

// Place and font of a control, fixed by the design, at the window's DPI. A caption that the
// scaled font would cut gets a font a pixel or two smaller.
void ApplyLayout(HWND hwnd, const TControl& control);

// Registers a window class of ours with the arrow cursor; without a background the window
// paints its own.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, UINT style = 0,
                         HBRUSH background = nullptr, HICON icon = nullptr);

// The pictures are rendered at 200 % of their own size, sharp up to that display scale.
constexpr int kPictureScale = 2;
// A picture resource of the program (RCDATA, platform/picture_runs.h) as an opaque 32-bit
// top-down DIB section, set on a background colour where it is transparent; nothing when the
// resource is missing or no picture.
HBITMAP LoadPictureResource(const wchar_t* name, TColor background);

// A colour as GDI takes it: a system colour (clBtnFace) as this desktop has it.
COLORREF ColourRef(TColor color);
// A solid brush of a colour, kept for the program's life.
HBRUSH SolidBrush(TColor color);
