#include "draw/rules_form.h"

#include <algorithm>

#include "platform/design.h"

namespace {
// Places at 96 DPI: two columns of lists with their buttons below, the answer line, the check
// box, and OK and Abbrechen in the bottom right corner.
constexpr int kMargin = 12, kColumn = 220, kLabelHeight = 16, kListHeight = 200, kButtonHeight = 23,
              kGap = 8, kCheckHeight = 20, kOkWidth = 75;
constexpr int kRight = 2 * kMargin + kColumn, kClientWidth = 3 * kMargin + 2 * kColumn,
              kListTop = kMargin + kLabelHeight + 4, kButtonTop = kListTop + kListHeight + kGap,
              kAnswerTop = kButtonTop + kButtonHeight + kGap,
              kCheckTop = kAnswerTop + kLabelHeight + kGap,
              kOkTop = kCheckTop + kCheckHeight + kMargin,
              kClientHeight = kOkTop + kButtonHeight + kMargin;
constexpr int kHalf = (kColumn - kGap) / 2, kRemoveWidth = 84;
constexpr int kOkLeft = kClientWidth - kMargin - 2 * kOkWidth - kGap;

constexpr char kLearnersText[] = "Anwesende Lernende";
constexpr char kRulesText[] = "Regeln";
constexpr char kNotForThisList[] = " (gilt nicht für diese Liste)";

const FormDesign kRulesDesign{.caption = "Regeln für die Gruppen",
                              .clientWidth = kClientWidth,
                              .clientHeight = kClientHeight,
                              .color = clBtnFace};

const std::vector<ControlDesign> kRulesControls = {
    {.name = "LearnersLabel",
     .bounds = {kMargin, kMargin, kColumn, kLabelHeight},
     .caption = "Anwesende Lernende:"},
    // The teacher starts here: Space ticks, as a click does.
    {.name = "Learners",
     .bounds = {kMargin, kListTop, kColumn, kListHeight},
     .accessibleName = kLearnersText,
     .tabOrder = 0,
     .checkBoxes = true},
    {.name = "ApartButton",
     .bounds = {kMargin, kButtonTop, kHalf, kButtonHeight},
     .caption = kRulesApart,
     .tabOrder = 1},
    {.name = "TogetherButton",
     .bounds = {kMargin + kHalf + kGap, kButtonTop, kHalf, kButtonHeight},
     .caption = kRulesTogether,
     .tabOrder = 2},
    {.name = "RulesLabel",
     .bounds = {kRight, kMargin, kColumn, kLabelHeight},
     .caption = "Regeln:"},
    {.name = "RulesList",
     .bounds = {kRight, kListTop, kColumn, kListHeight},
     .accessibleName = kRulesText,
     .tabOrder = 3},
    {.name = "RemoveButton",
     .bounds = {kRight, kButtonTop, kRemoveWidth, kButtonHeight},
     .caption = "Entfernen",
     .tabOrder = 4},
    {.name = "ClearAllButton",
     .bounds = {kRight + kRemoveWidth + kGap, kButtonTop, kColumn - kRemoveWidth - kGap,
                kButtonHeight},
     .caption = "Alle Regeln löschen",
     .tabOrder = 5},
    {.name = "Answer",
     .bounds = {kMargin, kAnswerTop, kClientWidth - 2 * kMargin, kLabelHeight},
     .accessibleName = "Hinweis"},
    {.name = "NewPartnersBox",
     .bounds = {kMargin, kCheckTop, kColumn, kCheckHeight},
     .caption = "Neue Partner",
     .tabOrder = 6},
    {.name = "OkButton",
     .bounds = {kOkLeft, kOkTop, kOkWidth, kButtonHeight},
     .caption = "OK",
     .tabOrder = 7,
     .modalResult = mrOk,
     .isDefault = true},
    {.name = "CancelButton",
     .bounds = {kOkLeft + kOkWidth + kGap, kOkTop, kOkWidth, kButtonHeight},
     .caption = "Abbrechen",
     .tabOrder = 8,
     .modalResult = mrCancel},
};
}  // namespace

TRulesForm::TRulesForm(GroupRules rules, std::vector<std::string> learners)
    : TForm("Rules"), rules_(std::move(rules)), learners_(std::move(learners)) {
  SetComponentsLoading(true);
  LoadDesign(kRulesDesign, kRulesControls, {});
  std::vector<TListItem> items;
  for (const std::string& name : learners_) items.push_back({name});
  Learners.SetItems(std::move(items));
  Learners.SetItemIndex(0);
  NewPartnersBox.SetChecked(rules_.newPartners);
  ShowRules();
  SetComponentsLoading(false);

  ApartButton.OnClick = [this](TObject*) { AddRule(RuleKind::kApart); };
  TogetherButton.OnClick = [this](TObject*) { AddRule(RuleKind::kTogether); };
  RemoveButton.OnClick = [this](TObject*) { RemoveRule(); };
  ClearAllButton.OnClick = [this](TObject*) { ClearAll(); };
  NewPartnersBox.OnClick = [this](TObject*) { rules_.newPartners = NewPartnersBox.Checked(); };
}

void TRulesForm::AddRule(RuleKind kind) {
  std::vector<std::string> names;
  for (const TListItem& item : Learners.Items())
    if (item.checked && std::find(names.begin(), names.end(), item.text) == names.end())
      names.push_back(item.text);
  const GroupRule rule{kind, std::move(names)};
  if (rule.names.size() < 2) {
    Answer.SetCaption("Bitte mindestens zwei Lernende ankreuzen.");
  } else if (std::find(rules_.rules.begin(), rules_.rules.end(), rule) != rules_.rules.end()) {
    Answer.SetCaption("Diese Regel gibt es schon.");
  } else {
    Answer.SetCaption("");
    rules_.rules.push_back(rule);
    for (size_t line = 0; line < Learners.Items().size(); ++line) Learners.SetChecked(line, false);
    ShowRules();
    Learners.SetFocus();  // on to the next rule
  }
}

void TRulesForm::RemoveRule() {
  const int line = RulesList.ItemIndex();
  if (line < 0 || line >= static_cast<int>(rules_.rules.size())) return;
  rules_.rules.erase(rules_.rules.begin() + line);
  ShowRules();
}

void TRulesForm::ClearAll() {
  rules_ = GroupRules{};
  NewPartnersBox.SetChecked(false);
  ShowRules();
}

void TRulesForm::ShowRules() {
  std::vector<TListItem> lines;
  for (const GroupRule& rule : rules_.rules) {
    const bool applies = RuleApplies(rule, learners_);
    lines.push_back(
        {.text = RuleText(rule) + (applies ? "" : kNotForThisList), .enabled = applies});
  }
  RulesList.SetItems(std::move(lines));
}
