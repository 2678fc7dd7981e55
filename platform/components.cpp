/*
 * Controls keep their own state here, and two streams meet in them. The program calls setters,
 * which drop an unchanged value, store a new one and then call Changed, so that a bound peer reads
 * the new state. The toolkit calls the User... methods, which run the handlers inside
 * Application().Deliver. The early return on an equal value also ends the recursion when a handler
 * sets the same value again.
 */
#include "platform/components.h"

#include "platform/application.h"
#include "platform/form.h"

int FittingLetterWidth(int room, const std::function<int(int percent)>& width) {
  // Steps down a percent at a time, so the first width that fits is the widest. A caption 100 wide
  // at 100 percent and shrinking in proportion gets 90 for a room of 90. At kNarrowestLetters the
  // loop stops without measuring, so that result may still be too wide.
  int percent = 100;
  while (percent > kNarrowestLetters && width(percent) > room) --percent;
  return percent;
}

namespace {
// The right and bottom edges lie outside the cover: one at left 0 with width 10 covers a middle at
// 9, not at 10.
bool CentreUnder(const TRect& place, const TRect& cover) {
  const int x = place.left + place.width / 2, y = place.top + place.height / 2;
  return x >= cover.left && x < cover.left + cover.width && y >= cover.top &&
         y < cover.top + cover.height;
}
}  // namespace

std::vector<bool> ShowingSiblings(const std::vector<TSibling>& topmostFirst) {
  std::vector<bool> showing;
  for (const TSibling& sibling : topmostFirst) {
    bool covered = false;
    // Only siblings already judged to show can cover. If A hides B, and B alone lies over the
    // middle of C, then C shows.
    for (std::size_t above = 0; above < showing.size(); ++above)
      covered =
          covered || (showing[above] && CentreUnder(sibling.place, topmostFirst[above].place));
    showing.push_back(sibling.visible && !covered);
  }
  return showing;
}

void TControl::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void TControl::SetHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  Changed();
}

void TControl::SetShowHint(bool show) {
  if (show == showHint_) return;
  showHint_ = show;
  Changed();
}

void TButton::Click() {
  // The handler runs first, so a modalResult it sets or clears is the one read below.
  if (OnClick) OnClick(this);
  if (auto* form = dynamic_cast<TForm*>(Owner()); form && modalResult != mrNone)
    form->SetModalResult(modalResult);
}

void TButton::UserClick() {
  if (Enabled() && Visible()) Application().Deliver([this] { Click(); });
}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed();
}

void TCheckBox::UserClick() {
  if (!Enabled() || !Visible()) return;
  Application().Deliver([this] {
    // The box changes before the handler runs, which therefore reads the new state.
    SetChecked(!checked_);
    if (OnClick) OnClick(this);
  });
}

void TListBox::SetItems(std::vector<TListItem> items) {
  if (items == items_) return;
  items_ = std::move(items);
  // The current line is kept by number, not by text: index 3 survives a change to four lines, but
  // becomes -1 with three. This comes before Changed, so the peer finds no index past the end.
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  Changed();
}

void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Changed();
}

void TListBox::SetChecked(size_t line, bool checked) {
  if (line >= items_.size() || items_[line].checked == checked) return;
  items_[line].checked = checked;
  Changed();
}

void TPanel::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TEdit::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
  Change();
}

void TEdit::Change() {
  // While loading only the handler is held back; SetText has already told the peer.
  if (!Loading() && OnChange) OnChange(this);
}

char32_t TEdit::UserKeyPress(char32_t typed) {
  const char seen = typed <= 0xFF ? static_cast<char>(typed) : '?';
  char key = seen;
  // The handler writes to a local through a reference, so the result below relies on Deliver
  // running it before returning.
  Application().Deliver([&] {
    if (OnKeyPress) OnKeyPress(this, key);
  });
  // An untouched key gives back the full code point: U+20AC is seen as '?' and still typed as
  // U+20AC. The cast keeps a replacement above 0x7F, such as 0xE4, from turning negative where
  // char is signed.
  return key == seen ? typed : static_cast<unsigned char>(key);
}

void TEdit::UserTextChanged(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Application().Deliver([this] { Change(); });
}

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  if (checked) {
    // The others are cleared first, so the click handler finds this button alone selected. Their
    // nested calls pass false and so skip both this loop and the handler.
    for (TRadioButton* other : group_)
      if (other != this) other->SetChecked(false);
  }
  checked_ = checked;
  Changed();
  if (checked && !Loading() && OnClick) OnClick(this);
}

void TRadioButton::UserClick() {
  if (Enabled()) Application().Deliver([this] { SetChecked(true); });
}

void TImage::SetPicture(std::string name) {
  if (name == picture_) return;
  picture_ = std::move(name);
  Changed();
}

std::string TImage::PictureName() const {
  const auto name = pictureNames.find(picture_);
  return name == pictureNames.end() ? std::string() : name->second;
}

void TImage::UserClick() {
  if (Enabled() && Visible())
    Application().Deliver([this] {
      if (OnClick) OnClick(this);
    });
}
