#include "platform/win32/win32_support.h"

#include <commctrl.h>

#include <map>
#include <utility>

#include "platform/windows/wide.h"

Win32Control* Win32Control::Of(HWND hwnd) {
  return hwnd ? reinterpret_cast<Win32Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

void Win32Control::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

std::wstring FontFace(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return face;
}

namespace {
HFONT CreateFace(const std::wstring& face, int height) {
  LOGFONTW description = {};
  description.lfHeight = -height;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = CLEARTYPE_QUALITY;
  face.copy(description.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&description);
}
}  // namespace

HFONT DesignFont(const TFont& font) {
  static std::map<std::pair<std::string, int>, HFONT> fonts;
  HFONT& made = fonts[{font.name, font.height}];
  if (made) return made;
  // Windows without the face substitutes its plain sans, Wine a wide one: both overflow the
  // designed boxes. The condensed faces below are what a Linux desktop under Wine offers.
  const std::wstring wanted = Wide(font.name);
  for (const std::wstring& face :
       {wanted, std::wstring(L"Liberation Sans Narrow"), std::wstring(L"Nimbus Sans Narrow")}) {
    HFONT candidate = CreateFace(face, font.height);
    if (lstrcmpiW(FontFace(candidate).c_str(), face.c_str()) == 0) return made = candidate;
    DeleteObject(candidate);
  }
  return made = CreateFace(wanted, font.height);
}

HFONT DefaultFont() {
  static HFONT font = [] {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }();
  return font;
}

Tooltips::Tooltips(HWND owner)
    : tip_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                           nullptr, GetModuleHandleW(nullptr), nullptr)) {
  SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
}

Tooltips::~Tooltips() {
  DestroyWindow(tip_);
}

void Tooltips::Set(HWND control, const std::string& hint) {
  std::wstring text = Wide(hint);
  TTTOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  // Asked without a text buffer: the answer would copy the old hint, however long, into it.
  tool.lpszText = nullptr;
  const bool known = SendMessageW(tip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
  tool.lpszText = text.data();
  if (hint.empty()) {
    if (known) SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageW(tip_, known ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                 reinterpret_cast<LPARAM>(&tool));
  }
}

std::wstring WindowText(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void SyncWindow(HWND hwnd, const TControl& control, Tooltips& tips) {
  const bool visible = (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  if (visible != control.Visible()) ShowWindow(hwnd, control.Visible() ? SW_SHOWNA : SW_HIDE);
  if ((IsWindowEnabled(hwnd) != FALSE) != control.Enabled()) EnableWindow(hwnd, control.Enabled());
  tips.Set(hwnd, control.ShowHint() ? control.Hint() : std::string());
}

void ApplyLayout(HWND hwnd, const TControl& control) {
  const TRect& r = control.layout.bounds;
  MoveWindow(hwnd, r.left, r.top, r.width, r.height, FALSE);
  const HFONT font =
      control.layout.font.height > 0 ? DesignFont(control.layout.font) : DefaultFont();
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, UINT style, HBRUSH background,
                         HICON icon) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

HBRUSH SolidBrush(TColor color) {
  static std::map<TColor, HBRUSH> brushes;
  HBRUSH& brush = brushes[color];
  if (!brush) brush = CreateSolidBrush(color);
  return brush;
}
