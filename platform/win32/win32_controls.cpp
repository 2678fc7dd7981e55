#include "platform/win32/win32_controls.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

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
  void TakeFocus() override { SetFocus(hwnd_); }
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
    Create(L"BUTTON", button.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 0, parent);
    ControlChanged();
  }
  void ControlChanged() override { Sync(); }
  void Command(WORD code) override {
    if (code == BN_CLICKED) control_.UserClick();
  }
};

// A radio button or a check box: the system's button with its mark as the control has it.
template <class Control>
class MarkedBinding : public Bound<Control> {
 public:
  MarkedBinding(Control& control, HWND parent, Tooltips& tips, DWORD style)
      : Bound<Control>(control, tips) {
    this->Create(L"BUTTON", style, 0, parent);
    ControlChanged();
  }
  void ControlChanged() override {
    this->Sync();
    SendMessageW(this->hwnd_, BM_SETCHECK, this->control_.Checked() ? BST_CHECKED : BST_UNCHECKED,
                 0);
  }
  void Command(WORD code) override {
    if (code == BN_CLICKED) this->control_.UserClick();
  }
};

// A list; with check boxes a ticked line is a selected one, each line ticked on its own by Space
// or a click, as a screen reader says "ausgewählt".
class ListBinding : public Bound<TListBox> {
 public:
  ListBinding(TListBox& list, HWND parent, Tooltips& tips) : Bound(list, tips) {
    Create(L"LISTBOX",
           WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (list.checkBoxes ? LBS_MULTIPLESEL : 0),
           WS_EX_CLIENTEDGE, parent);
    SetWindowSubclass(hwnd_, InputWatch, 0, reinterpret_cast<DWORD_PTR>(this));
    ControlChanged();
  }
  ~ListBinding() override { RemoveWindowSubclass(hwnd_, InputWatch, 0); }
  void ControlChanged() override {
    SyncWindow(hwnd_, control_, tips_);
    if (reading_) return;  // the window holds the newer state
    const std::vector<TListItem>& items = control_.Items();
    std::vector<std::string> texts;
    for (const TListItem& item : items) texts.push_back(item.text);
    if (texts != texts_) {
      SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
      for (const std::string& text : texts)
        SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
      texts_ = std::move(texts);
    }
    const int current = control_.ItemIndex();
    if (!control_.checkBoxes) {
      SendMessageW(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
      return;
    }
    for (size_t line = 0; line < items.size(); ++line)
      if ((SendMessageW(hwnd_, LB_GETSEL, line, 0) > 0) != items[line].checked)
        SendMessageW(hwnd_, LB_SETSEL, items[line].checked, static_cast<LPARAM>(line));
    if (current >= 0) SendMessageW(hwnd_, LB_SETCARETINDEX, static_cast<WPARAM>(current), FALSE);
  }
  void Command(WORD code) override {
    if (code == LBN_SELCHANGE) ReadWindow();
  }

 private:
  // Wine's list tells of no tick by Space, only of moves: the window is read after every key
  // and click too.
  static LRESULT CALLBACK InputWatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data) {
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    if (message == WM_KEYDOWN || message == WM_CHAR || message == WM_LBUTTONDOWN)
      reinterpret_cast<ListBinding*>(data)->ReadWindow();
    return result;
  }
  void ReadWindow() {
    reading_ = true;
    if (control_.checkBoxes) {
      for (size_t line = 0; line < texts_.size(); ++line)
        control_.UserCheck(line, SendMessageW(hwnd_, LB_GETSEL, line, 0) > 0);
      control_.UserSelect(static_cast<int>(SendMessageW(hwnd_, LB_GETCARETINDEX, 0, 0)));
    } else {
      control_.UserSelect(static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)));
    }
    reading_ = false;
  }

  std::vector<std::string> texts_;  // the lines as the window holds them
  bool reading_ = false;            // handing the teacher's change to the control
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
  if (auto* radio = dynamic_cast<TRadioButton*>(&control)) {
    // The circle on the right of the caption, the caption against it.
    const DWORD side = radio->layout.rightToLeft ? BS_RIGHTBUTTON | BS_RIGHT : 0;
    return std::make_unique<MarkedBinding<TRadioButton>>(*radio, parent, tips,
                                                         BS_RADIOBUTTON | side);
  }
  if (auto* box = dynamic_cast<TCheckBox*>(&control))
    return std::make_unique<MarkedBinding<TCheckBox>>(*box, parent, tips, BS_CHECKBOX);
  if (auto* list = dynamic_cast<TListBox*>(&control))
    return std::make_unique<ListBinding>(*list, parent, tips);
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
      SetBkColor(dc, ColourRef(color));
      SetBkMode(dc, TRANSPARENT);
      result = reinterpret_cast<LRESULT>(SolidBrush(color));
      return true;
    }
    default:
      return false;
  }
}
