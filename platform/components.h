#pragma once
// The component model: small controls that hold their state and raise events in the orders the
// handlers rely on. A toolkit binds to a control through its peer, which the control tells of
// every state change; the toolkit hands user input back through the User... entry points.
// Without a peer (headless) the controls work alone and tests call the same entry points.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A colour as the platform's number: blue in the high byte, red in the low byte.
using TColor = uint32_t;
constexpr int RedOf(TColor c) {
  return c & 0xFF;
}
constexpr int GreenOf(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr int BlueOf(TColor c) {
  return (c >> 16) & 0xFF;
}

// The system's colour of dialogs and buttons, whatever it is on this desktop.
constexpr TColor clBtnFace = 0x8000000F;

struct TRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TRect&) const = default;
};

// The design counts pixels at 96 DPI; a window shows it at its own DPI. This is the one rule for
// every place, size and font height: pixels × DPI / 96, rounded down.
constexpr int kDesignDpi = 96;
constexpr int Scaled(int pixels, int dpi) {
  return pixels * dpi / kDesignDpi;
}

// A font by family and character height in pixels; height 0 is the toolkit's default font.
struct TFont {
  std::string name;
  int height = 0;
};

// Condensed faces of the design's narrow one's widths, for systems without it (Linux, and Wine
// on it), in the order they are tried.
constexpr const char* kCondensedFaces[] = {"Liberation Sans Narrow", "Nimbus Sans Narrow"};

// Text does not fit exactly where the design measured it, and a stand-in face has other widths:
// a caption too wide for its room gets narrower letters of the design's height, never a cut one.
// Returns the letters' width in percent of their own at which the caption fits, as wide as
// possible and at least kNarrowestLetters; width(percent) measures the caption at a width.
constexpr int kNarrowestLetters = 75;
int FittingLetterWidth(int room, const std::function<int(int percent)>& width);

// Which of a parent's children show, given each one's place and its own visibility, topmost
// first: a visible child shows unless a showing sibling above covers its middle. The picture under
// the result table would otherwise stay in a screen reader's tree, and the sliver of it beside the
// table would take clicks and show its hint.
struct TSibling {
  TRect place;
  bool visible = false;
};
std::vector<bool> ShowingSiblings(const std::vector<TSibling>& topmostFirst);

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponent : public TObject {
 public:
  explicit TComponent(std::string name) : name_(std::move(name)) {}
  // An owned component enters its owner's list, so that a window lists its fields by declaring
  // them. The owner must outlive it: the window's components are its fields.
  TComponent(TComponent* owner, std::string name) : TComponent(std::move(name)) {
    owner_ = owner;
    owner->components_.push_back(this);
  }
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  const std::string& Name() const { return name_; }
  TComponent* Owner() const { return owner_; }  // nullptr: owned by none
  // The owned components, in the order they were created.
  const std::vector<TComponent*>& Components() const { return components_; }
  // Those of a kind (the timers, the boards a toolkit gives a peer).
  template <class Kind>
  std::vector<Kind*> ComponentsOf() const {
    std::vector<Kind*> found;
    for (TComponent* component : components_)
      if (auto* each = dynamic_cast<Kind*>(component)) found.push_back(each);
    return found;
  }
  // True while the window is built from its design: program-set values raise no events then.
  bool Loading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }

 private:
  std::string name_;
  TComponent* owner_ = nullptr;
  bool loading_ = false;
  std::vector<TComponent*> components_;
};

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void ControlChanged() = 0;
  // A screen reader is to say the text now, wherever the focus is.
  virtual void Announce(const std::string&) {}
  // The control takes the keyboard focus (once its window is active again, if it is not).
  virtual void TakeFocus() {}
};

// Placement, look and what a screen reader says, as the design fixes them; they never change at
// run time.
struct TControlLayout {
  TRect bounds;
  TFont font;
  int tabOrder = -1;  // -1: takes no focus by Tab
  bool rightToLeft = false;
  std::string accessibleName;  // empty: the caption, if any
  std::string accessibleDescription;
};

class TControl : public TComponent {
 public:
  using TComponent::TComponent;

  TControl* Parent() const { return parent_; }  // nullptr: the window's client area
  void SetParent(TControl* parent) { parent_ = parent; }
  TControlLayout layout;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);

  void SetPeer(ControlPeer* peer) { peer_ = peer; }
  // Has a screen reader say what changed in the control without the focus moving there.
  void Announce(const std::string& text) {
    if (peer_) peer_->Announce(text);
  }
  void SetFocus() {
    if (peer_) peer_->TakeFocus();
  }

 protected:
  void Changed() {
    if (peer_) peer_->ControlChanged();
  }
  ControlPeer* peer_ = nullptr;

 private:
  TControl* parent_ = nullptr;
  std::string caption_, hint_;
  bool visible_ = true, enabled_ = true, showHint_ = false;
};

// What a modal window's button ends it with (TForm::ShowModal); mrNone: it ends nothing.
enum TModalResult { mrNone, mrOk, mrCancel };

class TButton : public TControl {
 public:
  using TControl::TControl;
  TNotifyEvent OnClick;
  // In a modal window: a click ends it with this result, after the handler. Return presses the
  // default button (on Win32 a focused button takes it, as the system's dialogs do).
  TModalResult modalResult = mrNone;
  bool isDefault = false;
  // A click from the program: runs the handler whether the button is enabled and visible or not.
  void Click();
  void UserClick();
};

// A box the teacher ticks; its caption beside it.
class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  TNotifyEvent OnClick;
  bool Checked() const { return checked_; }
  // From the program: raises no event.
  void SetChecked(bool checked);
  // A click: the box changes and the handler runs.
  void UserClick();

 private:
  bool checked_ = false;
};

// A list of lines, one of them the current one; with check boxes each line can be ticked.
struct TListItem {
  std::string text;
  bool checked = false;
  bool enabled = true;  // else greyed
  bool operator==(const TListItem&) const = default;
};

class TListBox : public TControl {
 public:
  using TControl::TControl;
  bool checkBoxes = false;  // fixed by the design

  const std::vector<TListItem>& Items() const { return items_; }
  // New lines; the current line stays where it still is one.
  void SetItems(std::vector<TListItem> items);
  // The current line; -1: none.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  void SetChecked(size_t line, bool checked);
  void UserSelect(int index) { SetItemIndex(index); }
  void UserCheck(size_t line, bool checked) { SetChecked(line, checked); }

 private:
  std::vector<TListItem> items_;
  int itemIndex_ = -1;
};

class TLabel : public TControl {
 public:
  using TControl::TControl;
};

class TPanel : public TControl {
 public:
  using TControl::TControl;
  TColor Color() const { return color_; }
  void SetColor(TColor color);

 private:
  TColor color_ = 0;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  std::function<void(TObject* sender, char& key)> OnKeyPress;
  TNotifyEvent OnChange;

  const std::string& Text() const { return text_; }
  // Runs the change handler at once, nested, when the text differs (and the design is loaded).
  void SetText(std::string text);

  // A typed character (a Unicode code point; '\b' for Backspace) passes the key handler, which
  // sees a character beyond Latin-1 as '?'. Returns the character to type: the typed one when the
  // handler left it, the handler's when it replaced it, 0 when the field ignores it.
  char32_t UserKeyPress(char32_t typed);
  // The text after the user changed it by typing or pasting.
  void UserTextChanged(std::string text);

 private:
  void Change();
  std::string text_;
};

class TRadioButton : public TControl {
 public:
  using TControl::TControl;
  TNotifyEvent OnClick;

  bool Checked() const { return checked_; }
  // Selecting deselects the group's other buttons and then runs this button's click handler;
  // the button that loses the selection runs none.
  void SetChecked(bool checked);
  void SetGroup(std::vector<TRadioButton*> group) { group_ = std::move(group); }
  void UserClick();

 private:
  bool checked_ = false;
  std::vector<TRadioButton*> group_;
};

class TImage : public TControl {
 public:
  using TControl::TControl;
  TNotifyEvent OnClick;
  // Draw the picture scaled to the box with its proportions kept, from the top-left corner;
  // otherwise unscaled from the top-left corner.
  bool proportional = false;

  // What a screen reader says for each picture; a picture without a name is decoration.
  std::map<std::string, std::string> pictureNames;

  // The name of the picture resource shown.
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string name);
  // The screen reader's name of the picture on show; empty for decoration.
  std::string PictureName() const;
  void UserClick();

 private:
  std::string picture_;
};
