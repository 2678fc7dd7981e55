#include <algorithm>
#include <string>

#include "app/unit1.h"
#include "app/window_design.h"
#include "class_list/class_list.h"
#include "draw/random_source.h"
#include "platform/application.h"
#include "platform/system.h"

int32_t ScanLimit = 0;
int32_t PictureCounter = 4;

TForm1::TForm1(TServices services) : TForm("Form1"), services_(services) {
  controls_ = {&Button1,      &Button2,      &Button3,     &Button4,    &Button5,
               &Button6,      &Button7,      &Edit1,       &Image1,     &Image2,
               &Label1,       &Panel1,       &Panel2,      &Panel3,     &Panel4,
               &RadioButton1, &RadioButton2, &StringGrid1, &StringGrid2};
  menuItems_ = {&MenuItem1, &MenuItem2, &MenuItem3, &MenuItem4,
                &MenuItem5, &MenuItem6, &MenuItem7, &MenuItem8};
  timers_ = {&Timer1};
  LoadDesign();
  BindEvents();
  Application().Deliver([this] { FormCreate(this); });
}

namespace {
TMenuItem* FindMenuItem(const std::vector<TMenuItem*>& items, std::string_view name) {
  auto it =
      std::find_if(items.begin(), items.end(), [&](auto* item) { return item->Name() == name; });
  return it == items.end() ? nullptr : *it;
}
}  // namespace

void TForm1::LoadDesign() {
  std::vector<TComponent*> all(controls_.begin(), controls_.end());
  all.insert(all.end(), menuItems_.begin(), menuItems_.end());
  all.push_back(&Timer1);
  for (TComponent* component : all) component->SetLoading(true);

  caption = kWindowDesign.caption;
  clientWidth = kWindowDesign.clientWidth;
  clientHeight = kWindowDesign.clientHeight;
  color = kWindowDesign.color;
  Timer1.SetInterval(kWindowDesign.timerInterval);
  Timer1.SetEnabled(kWindowDesign.timerEnabled);

  // Design order lists the controls bottom to top; the toolkit builds them in that order.
  std::vector<TControl*> designOrder;
  for (const ControlDesign& d : kControlDesigns) {
    TControl* control = FindControl(std::string(d.name));
    designOrder.push_back(control);
    control->SetParent(d.parent.empty() ? nullptr : FindControl(std::string(d.parent)));
    control->layout = {d.bounds, d.font, d.tabOrder, d.rightToLeft};
    control->SetCaption(std::string(d.caption));
    control->SetHint(std::string(d.hint));
    control->SetShowHint(d.showHint);
    control->SetVisible(d.visible);
    control->SetEnabled(d.enabled);
    if (auto* panel = dynamic_cast<TPanel*>(control)) panel->SetColor(d.color);
    if (auto* radio = dynamic_cast<TRadioButton*>(control)) radio->SetChecked(d.checked);
    if (auto* edit = dynamic_cast<TEdit*>(control)) edit->SetText(std::string(d.text));
    if (auto* image = dynamic_cast<TImage*>(control)) {
      image->SetPicture(std::string(d.picture));
      image->proportional = d.proportional;
    }
    if (auto* grid = dynamic_cast<TStringGrid*>(control)) {
      grid->SetDefaultColWidth(d.defaultColWidth);
      grid->SetColCount(d.cols);
      grid->SetRowCount(d.rows);
      for (size_t col = 0; col < d.colWidths.size(); ++col)
        grid->SetColWidth(static_cast<int>(col), d.colWidths[col]);
      grid->SetOptions(d.options);
    }
  }
  controls_ = designOrder;
  RadioButton1.SetGroup({&RadioButton1, &RadioButton2});
  RadioButton2.SetGroup({&RadioButton1, &RadioButton2});

  for (const MenuItemDesign& d : kMenuDesigns) {
    TMenuItem* item = FindMenuItem(menuItems_, d.name);
    item->caption = d.caption;
    item->parent = d.parent.empty() ? nullptr : FindMenuItem(menuItems_, d.parent);
  }
  for (const FileDialogDesign& d : kFileDialogDesigns) {
    TFileDialog& dialog =
        d.name == OpenDialog1.Name() ? static_cast<TFileDialog&>(OpenDialog1) : SaveDialog1;
    dialog.filter = d.filter;
    dialog.initialDir = d.initialDir;
    dialog.overwritePrompt = d.overwritePrompt;
  }

  std::vector<TMenuItem*> menuOrder;
  for (const MenuItemDesign& d : kMenuDesigns)
    menuOrder.push_back(FindMenuItem(menuItems_, d.name));
  menuItems_ = menuOrder;

  WriteNewListContent(StringGrid1);

  for (TComponent* component : all) component->SetLoading(false);
}

void TForm1::BindEvents() {
  using namespace std::placeholders;
  OnCloseQuery = std::bind(&TForm1::FormCloseQuery, this, _1, _2);
  Button1.OnClick = std::bind(&TForm1::Button1Click, this, _1);
  Button2.OnClick = std::bind(&TForm1::Button2Click, this, _1);
  Button3.OnClick = std::bind(&TForm1::Button3Click, this, _1);
  Button4.OnClick = std::bind(&TForm1::Button4Click, this, _1);
  Edit1.OnKeyPress = std::bind(&TForm1::Edit1KeyPress, this, _1, _2);
  Edit1.OnChange = std::bind(&TForm1::Edit1Change, this, _1);
  RadioButton1.OnClick = std::bind(&TForm1::RadioButton1Click, this, _1);
  Timer1.OnTimer = std::bind(&TForm1::Timer1Timer, this, _1);
  Image2.OnClick = std::bind(&TForm1::Image2Click, this, _1);
  MenuItem2.OnClick = std::bind(&TForm1::MenuItem2Click, this, _1);
  MenuItem3.OnClick = std::bind(&TForm1::MenuItem3Click, this, _1);
  MenuItem4.OnClick = std::bind(&TForm1::MenuItem4Click, this, _1);
  MenuItem6.OnClick = std::bind(&TForm1::MenuItem6Click, this, _1);
  MenuItem7.OnClick = std::bind(&TForm1::MenuItem7Click, this, _1);
  MenuItem8.OnClick = std::bind(&TForm1::MenuItem8Click, this, _1);
  StringGrid1.OnKeyDown = std::bind(&TForm1::StringGrid1KeyDown, this, _1, _2);
  StringGrid1.OnKeyUp = std::bind(&TForm1::StringGrid1KeyUp, this, _1, _2);
  StringGrid1.OnMouseDown = std::bind(&TForm1::StringGrid1MouseDown, this, _1);
  StringGrid1.OnMouseUp = std::bind(&TForm1::StringGrid1MouseUp, this, _1);
  StringGrid1.OnDrawCell = std::bind(&TForm1::StringGrid1DrawCell, this, _1, _2, _3);
}

void TForm1::FormCreate(TObject*) {
  try {
    if (services_.openWith) services_.openWith->Register();
  } catch (...) {
    // Not being offered for .liste files is no reason to bother the teacher.
  }
  RandomSource().Seed(GetTickCount());
  ScanLimit = 0;
  PictureCounter = 4;
  Timer1.SetEnabled(true);
  LoadCommandLineFile();
}

// Closing is always allowed; there is no prompt about an unsaved class list.
void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
  CanClose = true;
}

void TForm1::Button2Click(TObject*) {
  Close();
}
