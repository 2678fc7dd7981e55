#include "platform/win32/win32_support.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/form.h"
#include "platform/picture_runs.h"
#include "platform/windows/wide.h"

// User data is 0 until Attach has run, which gives nullptr. The cast checks nothing, so ask only
// about windows whose user data is empty or was set by Attach, not about one that keeps another
// pointer there.
Win32Control* Win32Control::Of(HWND hwnd) {
  return hwnd ? reinterpret_cast<Win32Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

void Win32Control::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  // Stored as a Win32Control pointer, the type Of reads back; BoundProc gets from there to the
  // derived type by dynamic_cast.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

std::wstring FontFace(HFONT font) {
  // GDI silently substitutes a missing face; the name of the font as selected shows which one it
  // took.
  return AskWithFont(nullptr, font, [](HDC dc) {
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    return std::wstring(face);
  });
}

namespace {
HFONT CreateFace(const std::wstring& face, int height, int averageWidth = 0) {
  LOGFONTW description = {};
  // A negative height asks for the height of the characters, a positive one for the whole cell: 13
  // becomes -13. A width of 0 leaves the face its own proportions.
  description.lfHeight = -height;
  description.lfWidth = averageWidth;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = CLEARTYPE_QUALITY;
  // Copies at most 31 characters and writes no terminator; the zeroed structure supplies it.
  face.copy(description.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&description);
}
}  // namespace

namespace {
// Properties of the top-level window.
constexpr wchar_t kLayoutDpi[] = L"RiegenlosLayoutDpi", kScreenDpi[] = L"RiegenlosScreenDpi";

UINT DpiProperty(HWND hwnd, const wchar_t* name) {
  // Properties sit on the top-level window, so a child looks at its root. A missing property reads
  // as 0, which means not set.
  return hwnd ? static_cast<UINT>(
                    reinterpret_cast<UINT_PTR>(GetPropW(GetAncestor(hwnd, GA_ROOT), name)))
              : 0;
}

void SetDpiProperty(HWND topLevel, const wchar_t* name, UINT dpi) {
  // Zero is stored by removing the property, since that reads back as 0.
  if (dpi)
    SetPropW(topLevel, name, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(dpi)));
  else
    RemovePropW(topLevel, name);
}
}  // namespace

UINT ScreenDpiOf(HWND hwnd) {
  const UINT told = DpiProperty(hwnd, kScreenDpi);
  const UINT dpi = told ? told : hwnd ? GetDpiForWindow(hwnd) : 0;
  return dpi ? dpi : GetDpiForSystem();
}

UINT DpiOf(HWND hwnd) {
  const UINT screen = ScreenDpiOf(hwnd);
  const UINT layout = DpiProperty(hwnd, kLayoutDpi);
  return layout ? std::min(layout, screen) : screen;
}

void SetLayoutDpi(HWND topLevel, UINT dpi) {
  SetDpiProperty(topLevel, kLayoutDpi, dpi);
}

void SetScreenDpi(HWND topLevel, UINT dpi) {
  SetDpiProperty(topLevel, kScreenDpi, dpi);
}

namespace {
int AverageWidth(HFONT font) {
  return AskWithFont(nullptr, font, [](HDC dc) {
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmAveCharWidth;
  });
}

// The width of a line of names as the class list and the result table hold them.
int SampleWidth(HFONT font) {
  return AskWithFont(nullptr, font, [](HDC dc) {
    static const std::wstring sample = L"Gruppe 17: Maximilian, Jörg Weiß, Özlem, Quirin";
    SIZE extent = {};
    GetTextExtentPoint32W(dc, sample.c_str(), static_cast<int>(sample.size()), &extent);
    return static_cast<int>(extent.cx);
  });
}

// The design's face at a pixel height.
HFONT DesignFace(const std::string& name, int height) {
  static std::map<std::pair<std::string, int>, HFONT> fonts;
  HFONT& made = fonts[{name, height}];
  if (made) return made;
  // Windows without the face substitutes its plain sans, Wine a wide one: both overflow the
  // designed boxes. The condensed faces are what a Linux desktop under Wine offers.
  std::vector<std::wstring> faces = {Wide(name)};
  for (const char* face : kCondensedFaces) faces.push_back(Wide(face));
  for (const std::wstring& face : faces) {
    HFONT candidate = CreateFace(face, height);
    if (lstrcmpiW(FontFace(candidate).c_str(), face.c_str()) == 0) return made = candidate;
    DeleteObject(candidate);
  }
  // "Arial Narrow" comes with Office, not with Windows. Every Windows has Arial, whose narrow cut
  // it is: squeezed to at most the narrow cut's widths (82 % of Arial's) at the same height, so
  // that no name is cut that the narrow cut shows whole. Glyphs advance by whole pixels: the
  // squeeze is measured on a sample; 82 % of the average width sets 13 px as wide as Arial.
  HFONT natural = CreateFace(L"Arial", height);
  const int narrowCut = SampleWidth(natural) * 82 / 100;
  int average = AverageWidth(natural);
  DeleteObject(natural);
  HFONT squeezed = nullptr;
  do {
    if (squeezed) DeleteObject(squeezed);
    squeezed = CreateFace(L"Arial", height, --average);
  } while (average > 1 && SampleWidth(squeezed) > narrowCut);
  return made = squeezed;
}

}  // namespace

int TextWidth(HWND hwnd, HFONT font) {
  const std::wstring text = WindowText(hwnd);
  // Measures the text as one line, with an & counted as a letter.
  return AskWithFont(hwnd, font, [&text](HDC dc) {
    SIZE extent = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    return static_cast<int>(extent.cx);
  });
}

HFONT DesignFont(const TFont& font, UINT dpi) {
  return DesignFace(font.name, Scaled(font.height, dpi));
}

HFONT DefaultFont(UINT dpi) {
  static std::map<UINT, HFONT> fonts;
  // One font for each DPI, made on first use; the reference writes it into the map.
  HFONT& font = fonts[dpi];
  if (!font) {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    font = CreateFontIndirectW(&metrics.lfMessageFont);
  }
  return font;
}

Tooltips::Tooltips(HWND owner)
    : tip_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                           nullptr, GetModuleHandleW(nullptr), nullptr)) {
  // Setting a maximum width, here in pixels, also lets a tooltip break its text into several
  // lines.
  SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
}

Tooltips::~Tooltips() {
  DestroyWindow(tip_);
}

void Tooltips::Set(HWND control, const std::string& hint) {
  std::wstring text = Wide(hint);
  TTTOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  // The tool is identified by its parent and its own window handle, so both must be the same on
  // each call for one control. TTF_SUBCLASS lets the tooltip watch the control's mouse messages
  // itself, with no relaying.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  // Asked without a text buffer: the answer would copy the old hint, however long, into it.
  tool.lpszText = nullptr;
  const bool known = SendMessageW(tip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
  tool.lpszText = text.data();
  // An empty hint removes a known tool and does nothing for an unknown one; another hint updates
  // the tool or adds it.
  if (hint.empty()) {
    if (known) SendMessageW(tip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    SendMessageW(tip_, known ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                 reinterpret_cast<LPARAM>(&tool));
  }
}

std::wstring WindowText(HWND hwnd) {
  // One more character for the terminator. The reported length may be larger than the text, so the
  // string is then cut to the number really copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

namespace {
// A control's own visibility, on its window: kHidden or kVisible (a property is never 0).
constexpr wchar_t kShown[] = L"RiegenlosShown";
// Hidden needs a value other than null, because GetPropW gives null for a window without the
// property, and ShowUncovered leaves the visibility of those alone.
const HANDLE kHidden = reinterpret_cast<HANDLE>(1), kVisible = reinterpret_cast<HANDLE>(2);

// Shows a parent's controls that are visible and not covered (ShowingSiblings); a child window
// that is no control of ours keeps its state and covers what lies under it.
void ShowUncovered(HWND parent) {
  std::vector<HWND> children;
  std::vector<TSibling> siblings;
  for (HWND child = GetWindow(GetWindow(parent, GW_CHILD), GW_HWNDFIRST); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place;
    GetWindowRect(child, &place);
    const HANDLE shown = GetPropW(child, kShown);
    children.push_back(child);
    siblings.push_back(
        {.place = {place.left, place.top, place.right - place.left, place.bottom - place.top},
         .visible =
             shown ? shown == kVisible : (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0});
  }
  const std::vector<bool> showing = ShowingSiblings(siblings);
  for (std::size_t i = 0; i < children.size(); ++i)
    if (GetPropW(children[i], kShown) &&
        ((GetWindowLongW(children[i], GWL_STYLE) & WS_VISIBLE) != 0) != showing[i])
      ShowWindow(children[i], showing[i] ? SW_SHOWNA : SW_HIDE);
}
}  // namespace

void SyncWindow(HWND hwnd, const TControl& control, Tooltips& tips) {
  // Asked before anything changes, because hiding or disabling a window can take the focus from
  // it.
  const bool focused = GetFocus() == hwnd || IsChild(hwnd, GetFocus());
  SetPropW(hwnd, kShown, control.Visible() ? kVisible : kHidden);
  // All siblings are gone through, as this control may now cover or uncover others.
  ShowUncovered(GetParent(hwnd));
  if ((IsWindowEnabled(hwnd) != FALSE) != control.Enabled()) EnableWindow(hwnd, control.Enabled());
  tips.Set(hwnd, control.ShowHint() ? control.Hint() : std::string());
  // Sent last, when this window is already hidden or disabled and so no longer fits as the new
  // place for the focus.
  if (focused && (!control.Enabled() || !control.Visible()))
    SendMessageW(GetAncestor(hwnd, GA_ROOT), kFocusFirstControl, 0, 0);
}

HFONT FittingFont(HWND control, HFONT font, int room) {
  // By the width made, not the share: two fonts of one face may have other widths of their own.
  static std::map<std::tuple<std::wstring, LONG, LONG, int>, HFONT> narrower;
  LOGFONTW description = {};
  GetObjectW(font, sizeof description, &description);
  const int own = AverageWidth(font);
  const auto narrowed = [&](int percent) {
    if (percent >= 100) return font;
    const int width = std::max(1, own * percent / 100);
    HFONT& made =
        narrower[{description.lfFaceName, description.lfHeight, description.lfWeight, width}];
    if (!made) {
      LOGFONTW cut = description;
      cut.lfWidth = width;
      made = CreateFontIndirectW(&cut);
    }
    return made;
  };
  return narrowed(
      FittingLetterWidth(room, [&](int percent) { return TextWidth(control, narrowed(percent)); }));
}

void ApplyLayout(HWND hwnd, const TControl& control) {
  const UINT dpi = DpiOf(hwnd);
  const TRect& r = control.layout.bounds;
  MoveWindow(hwnd, Scaled(r.left, dpi), Scaled(r.top, dpi), Scaled(r.width, dpi),
             Scaled(r.height, dpi), FALSE);
  ShowUncovered(GetParent(hwnd));
  const TFont& design = control.layout.font;
  HFONT font = design.height > 0 ? DesignFont(design, dpi) : DefaultFont(dpi);
  // A caption too wide for its room gets narrower letters; the circle of a radio and the box of
  // a check box take room too, at the screen's scale, at which the system draws them.
  if (!control.Caption().empty()) {
    const bool marked = dynamic_cast<const TRadioButton*>(&control) != nullptr ||
                        dynamic_cast<const TCheckBox*>(&control) != nullptr;
    font =
        FittingFont(hwnd, font,
                    Scaled(r.width, dpi) -
                        (marked ? GetSystemMetricsForDpi(SM_CXMENUCHECK, ScreenDpiOf(hwnd)) : 0));
  }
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

COLORREF ColourRef(TColor color) {
  return color == clBtnFace ? GetSysColor(COLOR_BTNFACE) : color;
}

HBRUSH SolidBrush(TColor color) {
  static std::map<TColor, HBRUSH> brushes;
  HBRUSH& brush = brushes[color];
  if (!brush) brush = CreateSolidBrush(ColourRef(color));
  return brush;
}

HBITMAP LoadPictureResource(const wchar_t* name, TColor background) {
  const HMODULE program = GetModuleHandleW(nullptr);
  const HRSRC found = FindResourceW(program, name, reinterpret_cast<LPCWSTR>(RT_RCDATA));
  if (!found) return nullptr;
  const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(program, found)));
  const std::optional<RunPicture> picture =
      ReadRunPicture({bytes, static_cast<std::size_t>(SizeofResource(program, found))});
  if (!picture) return nullptr;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture->width;
  info.bmiHeader.biHeight = -picture->height;  // top-down, as the runs go
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  // Set on the background once, so that the picture scales as an opaque bitmap.
  auto* pixel = static_cast<std::uint32_t*>(bits);
  for (const PixelRun& run : picture->runs) {
    const auto blend = [&run](int colour, int back) {
      return static_cast<std::uint32_t>((colour * run.alpha + back * (255 - run.alpha) + 127) /
                                        255);
    };
    const std::uint32_t opaque = 0xFF000000u | blend(run.red, RedOf(background)) << 16 |
                                 blend(run.green, GreenOf(background)) << 8 |
                                 blend(run.blue, BlueOf(background));
    pixel = std::fill_n(pixel, run.length, opaque);
  }
  return bitmap;
}

unsigned HeldModifiers() {
  // GetKeyState is negative while a key is down, and it tells the state as of the message being
  // handled, not of this instant. VK_MENU is the Alt key.
  return (GetKeyState(VK_SHIFT) < 0 ? ssShift : 0) | (GetKeyState(VK_CONTROL) < 0 ? ssCtrl : 0) |
         (GetKeyState(VK_MENU) < 0 ? ssAlt : 0);
}
