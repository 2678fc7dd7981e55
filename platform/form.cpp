/*
 * Carries the window's life and the input that belongs to no single control. Timer ticks, menu
 * clicks, close requests, dropped files and command chords reach their handlers through
 * Application().Deliver. Closing takes one of two ways: a modal window records a result and has
 * its peer end it, while any other is marked closed for good.
 */
#include "platform/form.h"

#include <algorithm>
#include <functional>

#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/string_grid.h"

void TTimer::SetInterval(int ms) {
  // Telling the peer starts a full interval, so setting the same value again must not delay a
  // running timer.
  if (ms == interval_) return;
  interval_ = ms;
  if (peer_) peer_->TimerChanged();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (peer_) peer_->TimerChanged();
}

void TTimer::UserTick() {
  // A tick that arrives after the timer was stopped is dropped.
  if (enabled_)
    Application().Deliver([this] {
      if (OnTimer) OnTimer(this);
    });
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

void TMenuItem::UserClick() {
  Application().Deliver([this] { Click(); });
}

std::vector<TControl*> TForm::TabOrder() const {
  std::vector<TControl*> chain;
  std::function<void(const TControl*)> visit = [&](const TControl* parent) {
    std::vector<TControl*> children;
    // A negative tab order on a panel takes everything inside it out of the chain too, as the
    // panel is then never entered.
    for (TControl* c : controls_)
      if (c->Parent() == parent && c->layout.tabOrder >= 0) children.push_back(c);
    // Stable, so controls with equal tab order keep their design order.
    std::stable_sort(children.begin(), children.end(),
                     [](auto* a, auto* b) { return a->layout.tabOrder < b->layout.tabOrder; });
    for (TControl* c : children) {
      if (dynamic_cast<TPanel*>(c))
        visit(c);
      else
        chain.push_back(c);
    }
  };
  visit(nullptr);
  return chain;
}

TComponent* TForm::FindComponent(std::string_view name) const {
  for (TComponent* component : Components())
    if (component->Name() == name) return component;
  return nullptr;
}

void TForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose || closed_) return;
  // closed_ stays false here, so a modal window can be shown again.
  if (showingModal_) return SetModalResult(mrCancel);
  // Set before the peer is called, so a Close coming back from CloseWindow stops at the check
  // above.
  closed_ = true;
  if (peer_) peer_->CloseWindow();
}

TModalResult TForm::ShowModal() {
  // Clears the result of an earlier showing, which would otherwise be returned if this one ends
  // without any.
  modalResult_ = mrNone;
  showingModal_ = true;
  Application().ShowModal(*this);
  showingModal_ = false;
  return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void TForm::SetModalResult(TModalResult result) {
  modalResult_ = result;
  if (result != mrNone && showingModal_ && peer_) peer_->CloseWindow();
}

bool TForm::UserCloseRequest() {
  Application().Deliver([this] { Close(); });
  return closed_;
}

TForm::~TForm() {
  if (Application().MainForm() == this) Application().SetMainForm(nullptr);
}

bool TForm::UserShortCut(uint16_t key, unsigned shift, const FocusedTable& focused) {
  if (TStringGrid* grid = focused.grid; grid && shift == ssCtrl) {
    if (key == 'V' && grid->OnPaste) {
      // Asked once: another program may be the one that answers.
      const std::string text = Application().ClipboardText();
      // With the editor open, "12" is left to it, while "12", a tab and "13" go to the table.
      if (focused.editorOpen && IsOneCellText(text)) return false;
      grid->UserPaste(text);
      return true;
    }
    // With a selection in the editor the chord falls through to the commands and, if none has it,
    // returns false for the editor to copy.
    if (key == 'C' && grid->OnCopy && !focused.editorHasSelection) {
      grid->UserCopy();
      return true;
    }
  }
  for (const TCommand& command : commands) {
    // Key 0 is skipped so that a command without a chord never runs from here. Of two commands
    // with the same chord the first wins.
    if (command.key == 0 || command.key != key || command.shift != shift) continue;
    Application().Deliver(command.run);
    return true;
  }
  return false;
}

std::vector<MenuCommand> TForm::TableMenu(TStringGrid& grid) {
  std::vector<MenuCommand> menu;
  if (grid.OnCopy) menu.push_back({kCopyMenuEntry, [&grid] { grid.UserCopy(); }});
  // The clipboard is read when the entry is chosen, not when the menu is built. The entries refer
  // to the grid, which must outlive the menu.
  if (grid.OnPaste)
    menu.push_back({kPasteMenuEntry, [&grid] { grid.UserPaste(Application().ClipboardText()); }});
  for (const TCommand& command : commands)
    if (command.table == &grid && !command.menuEntry.empty())
      menu.push_back({command.menuEntry, [run = command.run] { Application().Deliver(run); }});
  return menu;
}

void TForm::UserDropFile(const std::string& path) {
  Application().Deliver([&] {
    if (OnDropFile) OnDropFile(path);
  });
}

int FittingDpi(int dpi, TSize designedClient, TSize frame, TSize work) {
  // Only the client area scales; the frame counts as given. For a client of 800 by 600, a frame of
  // 16 by 60 and a work area of 1000 by 900, 144 DPI drops to 118: 983 + 16 fits, while 119 gives
  // 991 + 16.
  const auto fits = [&](int d) {
    return Scaled(designedClient.width, d) + frame.width <= work.width &&
           Scaled(designedClient.height, d) + frame.height <= work.height;
  };
  while (dpi > kSmallestDpi && !fits(dpi)) --dpi;
  return dpi;
}
