#include "platform/win32/win32_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_grid.h"
#include "platform/windows/wide.h"

namespace {

constexpr wchar_t kPanelClass[] = L"RiegenlosPanel";
constexpr wchar_t kPictureClass[] = L"RiegenlosPicture";

void SetTextIfDifferent(HWND hwnd, const std::string& text) {
  const std::wstring wide = Wide(text);
  if (WindowText(hwnd) != wide) SetWindowTextW(hwnd, wide.c_str());
}

// Ties a window to its control for the window's life.
template <class Control>
class Bound : public Win32Control, public ControlPeer {
 public:
  Bound(Control& control, Tooltips& tips) : control_(control), tips_(tips) {}
  ~Bound() override {
    control_.SetPeer(nullptr);
    if (hwnd_) DestroyWindow(hwnd_);
  }

 protected:
  // Creates the window and binds it; the peer follows from here on.
  void Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent) {
    Attach(CreateWindowExW(exStyle, windowClass, Wide(control_.Caption()).c_str(),
                           WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, parent, nullptr,
                           GetModuleHandleW(nullptr), this));
    if (!hwnd_) throw std::runtime_error("The window of " + control_.Name() + " failed");
    ApplyLayout(hwnd_, control_);
    // The system's controls speak for themselves, with the design's name where it gives one.
    if (windowClass != kPanelClass && windowClass != kPictureClass)
      NameForScreenReaders(hwnd_, Wide(control_.layout.accessibleName),
                           Wide(control_.layout.accessibleDescription));
    control_.SetPeer(this);
  }
  void Sync() {
    SyncWindow(hwnd_, control_, tips_);
    SetTextIfDifferent(hwnd_, control_.Caption());
  }

 public:
  void DpiChanged() override {
    ApplyLayout(hwnd_, control_);
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

 protected:
  Control& control_;
  Tooltips& tips_;
};

class ButtonBinding : public Bound<TButton> {
 public:
  ButtonBinding(TButton& button, HWND parent, Tooltips& tips) : Bound(button, tips) {
    Create(L"BUTTON", BS_PUSHBUTTON, 0, parent);
    ControlChanged();
  }
  void ControlChanged() override { Sync(); }
  void Command(WORD code) override {
    if (code == BN_CLICKED) control_.UserClick();
  }
};

class RadioBinding : public Bound<TRadioButton> {
 public:
  RadioBinding(TRadioButton& radio, HWND parent, Tooltips& tips) : Bound(radio, tips) {
    // The circle on the right of the caption, the caption against it.
    const DWORD side = radio.layout.rightToLeft ? BS_RIGHTBUTTON | BS_RIGHT : 0;
    Create(L"BUTTON", BS_RADIOBUTTON | side, 0, parent);
    ControlChanged();
  }
  void ControlChanged() override {
    Sync();
    SendMessageW(hwnd_, BM_SETCHECK, control_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  void Command(WORD code) override {
    if (code == BN_CLICKED) control_.UserClick();
  }
};

class LabelBinding : public Bound<TLabel> {
 public:
  LabelBinding(TLabel& label, HWND parent, Tooltips& tips) : Bound(label, tips) {
    Create(L"STATIC", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 0, parent);
    ControlChanged();
  }
  void ControlChanged() override { Sync(); }
};

class PanelBinding : public Bound<TPanel>, public AccessibleSource {
 public:
  PanelBinding(TPanel& panel, HWND parent, Tooltips& tips) : Bound(panel, tips) {
    Create(kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent);
    ControlChanged();
  }
  void ControlChanged() override {
    SyncWindow(hwnd_, control_, tips_);
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleChildMessage(message, wParam, lParam, control_.Color(), result)) return result;
    if (message == WM_ERASEBKGND) {
      RECT area;
      GetClientRect(hwnd_, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area, SolidBrush(control_.Color()));
      DrawEdge(reinterpret_cast<HDC>(wParam), &area, BDR_RAISEDOUTER, BF_RECT);
      return 1;
    }
    if (message == WM_GETOBJECT)
      if (const LRESULT answer = AnswerGetObject(hwnd_, wParam, lParam)) return answer;
    return DefWindowProcW(hwnd_, message, wParam, lParam);
  }

  // A screen reader hears a grouping of the controls in it.
  long AccessibleRole() const override { return ROLE_SYSTEM_GROUPING; }
  std::wstring AccessibleName() const override { return Wide(control_.layout.accessibleName); }
};

// The number field: a typed character passes the key handler first; keys that type nothing
// (Delete, the arrows) and control characters (Ctrl+V) are the field's own.
class EditBinding : public Bound<TEdit> {
 public:
  EditBinding(TEdit& edit, HWND parent, Tooltips& tips) : Bound(edit, tips) {
    Create(L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent);
    SetWindowSubclass(hwnd_, KeyFilter, 0, reinterpret_cast<DWORD_PTR>(this));
    ControlChanged();
  }
  ~EditBinding() override { RemoveWindowSubclass(hwnd_, KeyFilter, 0); }
  void ControlChanged() override {
    SyncWindow(hwnd_, control_, tips_);
    applying_ = true;
    SetTextIfDifferent(hwnd_, control_.Text());
    applying_ = false;
  }
  void Command(WORD code) override {
    if (code == EN_CHANGE && !applying_) control_.UserTextChanged(Utf8(WindowText(hwnd_)));
  }

 private:
  static LRESULT CALLBACK KeyFilter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR data) {
    const bool typed = message == WM_CHAR && (wParam == '\b' || (wParam >= 0x20 && wParam != 0x7F));
    if (!typed) return DefSubclassProc(hwnd, message, wParam, lParam);
    const auto key = static_cast<char32_t>(wParam);
    const char32_t result = reinterpret_cast<EditBinding*>(data)->control_.UserKeyPress(key);
    if (result == key) return DefSubclassProc(hwnd, message, wParam, lParam);
    if (result == 0) return 0;
    return DefSubclassProc(hwnd, message, result, lParam);
  }

  bool applying_ = false;  // the program sets the text: no change comes back as input
};

// A picture from the program's bitmap resources, named as the picture.
class PictureBinding : public Bound<TImage>, public AccessibleSource {
 public:
  PictureBinding(TImage& image, HWND parent, TColor background, Tooltips& tips)
      : Bound(image, tips), background_(background) {
    Create(kPictureClass, 0, 0, parent);
    ControlChanged();
  }
  ~PictureBinding() override {
    if (bitmap_) DeleteObject(bitmap_);
  }
  void ControlChanged() override {
    SyncWindow(hwnd_, control_, tips_);
    if (control_.Picture() != shown_) {
      shown_ = control_.Picture();
      if (bitmap_) DeleteObject(bitmap_);
      bitmap_ = LoadPicture(shown_);
      SetWindowTextW(hwnd_, Wide(control_.PictureName()).c_str());  // what a screen reader says
    }
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_LBUTTONDOWN:
        SetCapture(hwnd_);
        return 0;
      case WM_LBUTTONUP: {  // only the left button clicks, released over the picture
        // A release whose press the picture never had (the second click of a double-click that
        // closed a dialog over it) is no click.
        if (GetCapture() != hwnd_) return 0;
        ReleaseCapture();
        RECT area;
        GetClientRect(hwnd_, &area);
        const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&area, at)) control_.UserClick();
        return 0;
      }
      case WM_GETOBJECT:
        if (const LRESULT answer = AnswerGetObject(hwnd_, wParam, lParam)) return answer;
        return DefWindowProcW(hwnd_, message, wParam, lParam);
      default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
  }

  // A picture that names what a click forms is a button; one without a name (the die) is a
  // graphic.
  long AccessibleRole() const override {
    return control_.PictureName().empty() ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_PUSHBUTTON;
  }
  std::wstring AccessibleName() const override { return Wide(control_.PictureName()); }
  std::wstring DefaultAction() const override {
    return control_.PictureName().empty() ? L"" : L"Drücken";
  }
  void DoDefaultAction() override { control_.UserClick(); }

 private:
  HBITMAP LoadPicture(const std::string& name) const {
    const bool number = !name.empty() && std::all_of(name.begin(), name.end(), ::isdigit);
    const std::wstring wide = Wide(name);
    return LoadPictureResource(number ? MAKEINTRESOURCEW(std::stoi(name)) : wide.c_str(),
                               background_);
  }

  // Scaled with its proportions, or unscaled, from the top-left corner; the parent's colour
  // around it.
  void Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT area;
    GetClientRect(hwnd_, &area);
    FillRect(dc, &area, SolidBrush(background_));
    BITMAP info;
    if (bitmap_ && GetObjectW(bitmap_, sizeof info, &info)) {
      // Unscaled means at the design's size: the picture's own size at 96 DPI.
      const UINT dpi = DpiOf(hwnd_);
      int width = Scaled(info.bmWidth / kPictureScale, dpi),
          height = Scaled(info.bmHeight / kPictureScale, dpi);
      if (control_.proportional) {
        width = info.bmWidth;
        height = info.bmHeight;
        const double scale = std::min(static_cast<double>(area.right) / width,
                                      static_cast<double>(area.bottom) / height);
        width = static_cast<int>(width * scale + 0.5);
        height = static_cast<int>(height * scale + 0.5);
      }
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, bitmap_);
      SetStretchBltMode(dc, HALFTONE);
      SetBrushOrgEx(dc, 0, 0, nullptr);
      StretchBlt(dc, 0, 0, width, height, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
      SelectObject(source, old);
      DeleteDC(source);
    }
    EndPaint(hwnd_, &paint);
  }

  TColor background_;
  std::string shown_;
  HBITMAP bitmap_ = nullptr;
};

// Our window classes (panel, picture, grid), once per program.
void RegisterControlClasses() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterWindowClass(kPanelClass, BoundProc<PanelBinding>);
    RegisterWindowClass(kPictureClass, BoundProc<PictureBinding>);
    RegisterGridClass();
    return true;
  }();
  (void)registered;
}

}  // namespace

std::unique_ptr<Win32Control> CreateControlWindow(TControl& control, HWND parent,
                                                  TColor parentColor, Tooltips& tips) {
  RegisterControlClasses();
  if (auto* grid = dynamic_cast<TStringGrid*>(&control))
    return std::make_unique<GridWindow>(*grid, parent, tips);
  if (auto* button = dynamic_cast<TButton*>(&control))
    return std::make_unique<ButtonBinding>(*button, parent, tips);
  if (auto* radio = dynamic_cast<TRadioButton*>(&control))
    return std::make_unique<RadioBinding>(*radio, parent, tips);
  if (auto* edit = dynamic_cast<TEdit*>(&control))
    return std::make_unique<EditBinding>(*edit, parent, tips);
  if (auto* label = dynamic_cast<TLabel*>(&control))
    return std::make_unique<LabelBinding>(*label, parent, tips);
  if (auto* panel = dynamic_cast<TPanel*>(&control))
    return std::make_unique<PanelBinding>(*panel, parent, tips);
  if (auto* image = dynamic_cast<TImage*>(&control))
    return std::make_unique<PictureBinding>(*image, parent, parentColor, tips);
  throw std::logic_error("No Win32 window for the control " + control.Name() + " of kind " +
                         typeid(control).name());
}

bool HandleChildMessage(UINT message, WPARAM wParam, LPARAM lParam, TColor color, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (lParam == 0) return false;  // a menu's or an accelerator's
      if (Win32Control* child = Win32Control::Of(reinterpret_cast<HWND>(lParam))) {
        child->Command(HIWORD(wParam));
        result = 0;
        return true;
      }
      return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // Labels and radio buttons stand on their parent's colour; a read-only edit is not ours.
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, color);
      SetBkMode(dc, TRANSPARENT);
      result = reinterpret_cast<LRESULT>(SolidBrush(color));
      return true;
    }
    default:
      return false;
  }
}
