/*
 * Fills the components a window already owns from its design tables; none is created here. Each
 * row finds its component by name, sets what all controls share and then leaves the rest to
 * LoadKind. Once the control rows are done, the owned controls are checked against them, and the
 * menu follows. LoadDesign does not switch the Loading state itself: without
 * SetComponentsLoading(true) before it, setting texts and checked buttons would run handlers
 * already attached.
 */
#include "platform/design.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/form.h"

namespace {
// What only some kinds of control have.
void LoadKind(TControl& control, const ControlDesign& d) {
  // Each cast gives null for another kind of control, so a row's values for other kinds have no
  // effect.
  if (auto* panel = dynamic_cast<TPanel*>(&control)) panel->SetColor(d.color);
  if (auto* radio = dynamic_cast<TRadioButton*>(&control)) radio->SetChecked(d.checked);
  if (auto* box = dynamic_cast<TCheckBox*>(&control)) box->SetChecked(d.checked);
  if (auto* list = dynamic_cast<TListBox*>(&control)) list->checkBoxes = d.checkBoxes;
  if (auto* edit = dynamic_cast<TEdit*>(&control)) edit->SetText(std::string(d.text));
  if (auto* button = dynamic_cast<TButton*>(&control)) {
    button->modalResult = d.modalResult;
    button->isDefault = d.isDefault;
  }
  if (auto* image = dynamic_cast<TImage*>(&control)) {
    image->SetPicture(std::string(d.picture));
    image->proportional = d.proportional;
    for (auto [picture, name] : d.pictureNames)
      image->pictureNames[std::string(picture)] = std::string(name);
  }
  if (auto* grid = dynamic_cast<TStringGrid*>(&control)) {
    grid->SetDefaultColWidth(d.defaultColWidth);
    grid->SetColCount(d.cols);
    grid->SetRowCount(d.rows);
    // The loop goes by the list's own length: with five columns and two widths, only columns 0 and
    // 1 get a width here.
    for (size_t col = 0; col < d.colWidths.size(); ++col)
      grid->SetColWidth(static_cast<int>(col), d.colWidths[col]);
    grid->SetOptions(d.options);
  }
}
}  // namespace

void TForm::SetComponentsLoading(bool loading) {
  for (TComponent* component : Components()) component->SetLoading(loading);
}

void TForm::LoadDesign(const FormDesign& form, const std::vector<ControlDesign>& controls,
                       const std::vector<MenuItemDesign>& menus) {
  caption = form.caption;
  clientWidth = form.clientWidth;
  clientHeight = form.clientHeight;
  color = form.color;

  // Design order lists the controls bottom to top; the toolkit builds them in that order.
  controls_.clear();
  for (const ControlDesign& d : controls) {
    auto& control = Designed<TControl>(*this, d.name);
    controls_.push_back(&control);
    // The parent is looked up among the window's components, not in controls_, so it is found
    // whether or not its own row has been loaded.
    control.SetParent(d.parent.empty() ? nullptr : &Designed<TControl>(*this, d.parent));
    // The values go in by position and must keep the order of TControlLayout's fields.
    control.layout = {d.bounds,
                      d.font,
                      d.tabOrder,
                      d.rightToLeft,
                      std::string(d.accessibleName),
                      std::string(d.accessibleDescription)};
    control.SetCaption(std::string(d.caption));
    control.SetHint(std::string(d.hint));
    control.SetShowHint(d.showHint);
    control.SetVisible(d.visible);
    control.SetEnabled(d.enabled);
    LoadKind(control, d);
  }
  // The reverse check: Designed catches a row without a component, this a control without a row.
  // Timers, dialogs and menu items are no TControl and pass.
  for (TComponent* component : Components())
    if (auto* control = dynamic_cast<TControl*>(component);
        control && std::find(controls_.begin(), controls_.end(), control) == controls_.end())
      throw std::logic_error("The control " + control->Name() +
                             " has no place in the window design");

  // Emptied first, as controls_ is above, so that loading again does not list an item twice.
  menuItems_.clear();
  for (const MenuItemDesign& d : menus) {
    auto& item = Designed<TMenuItem>(*this, d.name);
    menuItems_.push_back(&item);
    item.caption = d.caption;
    item.parent = d.parent.empty() ? nullptr : &Designed<TMenuItem>(*this, d.parent);
  }
}
