/*
 * Builds the window from a table of controls and edits one working copy of the class's rules,
 * which the handlers change in place. Each change ends in ShowLayouts, which counts anew how many
 * layouts keep the rules for the present learners and group sizes. A change to the rule list gets
 * there through ShowRules, which first rebuilds the lines from the copy, so that a line's index is
 * its rule's index.
 */
#include "draw/rules_form.h"

#include <algorithm>

#include "platform/convert.h"
#include "platform/design.h"
#include "platform/errors.h"

namespace {
// Places at 96 DPI: two columns of lists with their buttons below, the answer line, the row of
// "Neue Partner", the line of how many layouts keep the rules, and OK and Abbrechen in the bottom
// right corner.
constexpr int kMargin = 12, kColumn = 240, kLabelHeight = 16, kListHeight = 200, kButtonHeight = 23,
              kGap = 8, kCheckHeight = 20, kOkWidth = 75, kEditHeight = 21;
// Each place follows from the one above it, so a changed height moves all below: kListTop is 32,
// kButtonTop 240, kAnswerTop 271, kCheckTop 295, kLayoutsTop 323, kOkTop 351, and the client area
// is 516 by 386.
constexpr int kRight = 2 * kMargin + kColumn, kClientWidth = 3 * kMargin + 2 * kColumn,
              kListTop = kMargin + kLabelHeight + 4, kButtonTop = kListTop + kListHeight + kGap,
              kAnswerTop = kButtonTop + kButtonHeight + kGap,
              kCheckTop = kAnswerTop + kLabelHeight + kGap,
              kLayoutsTop = kCheckTop + kCheckHeight + kGap,
              kOkTop = kLayoutsTop + kLabelHeight + kMargin,
              kClientHeight = kOkTop + kButtonHeight + kMargin;
// Integer division gives 74: three buttons and two gaps take 238 of the column's 240 pixels.
constexpr int kThird = (kColumn - 2 * kGap) / 3, kRemoveWidth = 84;
constexpr int kCheckWidth = 110, kDrawsLabelLeft = kMargin + kCheckWidth + kGap,
              kDrawsLabelWidth = 150, kDrawsLeft = kDrawsLabelLeft + kDrawsLabelWidth + 4,
              kDrawsWidth = 28, kUnitLeft = kDrawsLeft + kDrawsWidth + 4;
constexpr int kOkLeft = kClientWidth - kMargin - 2 * kOkWidth - kGap;

constexpr char kLearnersText[] = "Anwesende Lernende";
constexpr char kRulesText[] = "Regeln";
constexpr char kNotForThisList[] = " (gilt nicht für diese Liste)";

const FormDesign kRulesDesign{.caption = "Regeln für die Gruppen",
                              .clientWidth = kClientWidth,
                              .clientHeight = kClientHeight,
                              .color = clBtnFace};

// Each name repeats the string its control is given in the class, so the two change together. The
// tab order runs down the left column, then the right, along the partner row and on to OK and
// Abbrechen.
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
     .bounds = {kMargin, kButtonTop, kThird, kButtonHeight},
     .caption = kRulesApart,
     .tabOrder = 1},
    {.name = "TogetherButton",
     .bounds = {kMargin + kThird + kGap, kButtonTop, kThird, kButtonHeight},
     .caption = kRulesTogether,
     .tabOrder = 2},
    {.name = "SpreadButton",
     .bounds = {kMargin + 2 * (kThird + kGap), kButtonTop, kThird, kButtonHeight},
     .caption = kRulesSpread,
     .accessibleDescription = "Jede Gruppe bekommt gleich viele der Angekreuzten, bis auf eine",
     .tabOrder = 3},
    {.name = "RulesLabel",
     .bounds = {kRight, kMargin, kColumn, kLabelHeight},
     .caption = "Regeln:"},
    {.name = "RulesList",
     .bounds = {kRight, kListTop, kColumn, kListHeight},
     .accessibleName = kRulesText,
     .tabOrder = 4},
    {.name = "RemoveButton",
     .bounds = {kRight, kButtonTop, kRemoveWidth, kButtonHeight},
     .caption = "Entfernen",
     .tabOrder = 5},
    {.name = "ClearAllButton",
     .bounds = {kRight + kRemoveWidth + kGap, kButtonTop, kColumn - kRemoveWidth - kGap,
                kButtonHeight},
     .caption = "Alle Regeln löschen",
     .tabOrder = 6},
    {.name = "Answer",
     .bounds = {kMargin, kAnswerTop, kClientWidth - 2 * kMargin, kLabelHeight},
     .accessibleName = "Hinweis"},
    {.name = "NewPartnersBox",
     .bounds = {kMargin, kCheckTop, kCheckWidth, kCheckHeight},
     .caption = kNewPartners,
     .tabOrder = 7},
    {.name = "PartnerDrawsLabel",
     .bounds = {kDrawsLabelLeft, kCheckTop + 2, kDrawsLabelWidth, kLabelHeight},
     .caption = "gegenüber den letzten"},
    {.name = "PartnerDraws",
     .bounds = {kDrawsLeft, kCheckTop - 1, kDrawsWidth, kEditHeight},
     .accessibleName = "Neue Partner gegenüber wie vielen der letzten Einteilungen",
     .tabOrder = 8,
     .text = "1"},
    {.name = "PartnerDrawsUnit",
     .bounds = {kUnitLeft, kCheckTop + 2, kClientWidth - kMargin - kUnitLeft, kLabelHeight},
     .caption = "Einteilungen"},
    {.name = "LayoutsLine",
     .bounds = {kMargin, kLayoutsTop, kClientWidth - 2 * kMargin, kLabelHeight},
     .accessibleName = "Einteilungen"},
    {.name = "OkButton",
     .bounds = {kOkLeft, kOkTop, kOkWidth, kButtonHeight},
     .caption = "OK",
     .tabOrder = 9,
     .modalResult = mrOk,
     .isDefault = true},
    {.name = "CancelButton",
     .bounds = {kOkLeft + kOkWidth + kGap, kOkTop, kOkWidth, kButtonHeight},
     .caption = "Abbrechen",
     .tabOrder = 10,
     .modalResult = mrCancel},
};
}  // namespace

TRulesForm::TRulesForm(ClassRules rules, std::vector<std::string> learners,
                       std::vector<int> groupSizes, std::string unfitNumber)
    : TForm("Rules"),
      rules_(std::move(rules)),
      learners_(std::move(learners)),
      groupSizes_(std::move(groupSizes)),
      unfitNumber_(std::move(unfitNumber)) {
  SetComponentsLoading(true);
  LoadDesign(kRulesDesign, kRulesControls, {});
  std::vector<TListItem> items;
  for (const std::string& name : learners_) items.push_back({name});
  Learners.SetItems(std::move(items));
  Learners.SetItemIndex(0);
  NewPartnersBox.SetChecked(rules_.newPartners);
  PartnerDraws.SetText(std::to_string(rules_.partnerDraws));
  ShowRules();
  SetComponentsLoading(false);

  // Attached only after the controls are filled, so that the box and the number set above run none
  // of these handlers.
  ApartButton.OnClick = [this](TObject*) { AddRule(RuleKind::kApart); };
  TogetherButton.OnClick = [this](TObject*) { AddRule(RuleKind::kTogether); };
  SpreadButton.OnClick = [this](TObject*) { AddRule(RuleKind::kSpread); };
  RemoveButton.OnClick = [this](TObject*) { RemoveRule(); };
  ClearAllButton.OnClick = [this](TObject*) { ClearAll(); };
  NewPartnersBox.OnClick = [this](TObject*) {
    rules_.newPartners = NewPartnersBox.Checked();
    // Nothing is kept of the draws while it is off: it cannot look back on them.
    Answer.SetCaption(rules_.newPartners && rules_.lastDraws.empty()
                          ? "»Neue Partner« gilt ab der nächsten Einteilung."
                          : "");
    ShowLayouts();
  };
  // A key set to 0 is dropped, so typing brings in digits only; the backspace must pass for them
  // to be deleted.
  PartnerDraws.OnKeyPress = [](TObject*, char& key) {
    if (key != '\b' && (key < '0' || key > '9')) key = 0;
  };
  // 1 to the draws that are kept; while the field is being typed into, an empty one is left.
  PartnerDraws.OnChange = [this](TObject*) {
    // Typing 0 puts 1 into the field, and a number above kMostPartnerDraws puts that limit there.
    // When the text is no number StrToInt throws, and the empty catch leaves the last good number
    // in the rules.
    try {
      const int32_t draws = StrToInt(PartnerDraws.Text());
      if (draws < 1) return PartnerDraws.SetText("1");
      if (draws > kMostPartnerDraws) return PartnerDraws.SetText(std::to_string(kMostPartnerDraws));
      rules_.partnerDraws = draws;
      ShowLayouts();
    } catch (const EConvertError&) {
    }
  };
}

// Collects the ticked names in the list's order, not in the order of ticking, and takes each name
// once: two learners called Anna, both ticked, give the single name Anna and so no rule. A refused
// rule leaves the ticks standing for the teacher to correct; a new one clears them.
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
  // With nothing selected the index is -1, and erase would be given a place before the first rule.
  if (line < 0 || line >= static_cast<int>(rules_.rules.size())) return;
  rules_.rules.erase(rules_.rules.begin() + line);
  ShowRules();
}

void TRulesForm::ClearAll() {
  // The copy is reset before the controls, because the text of the number field is read from the
  // fresh copy.
  rules_ = ClassRules{};
  NewPartnersBox.SetChecked(false);
  PartnerDraws.SetText(std::to_string(rules_.partnerDraws));
  ShowRules();
}

void TRulesForm::ShowRules() {
  std::vector<TListItem> lines;
  for (const GroupRule& rule : rules_.rules) {
    // A rule that does not apply today still gets its line, disabled and marked: leaving it out
    // would shift the lines after it, and RemoveRule would erase the wrong rule.
    const bool applies = RuleApplies(rule, learners_);
    lines.push_back(
        {.text = RuleText(rule) + (applies ? "" : kNotForThisList), .enabled = applies});
  }
  RulesList.SetItems(std::move(lines));
  ShowLayouts();
}

// Shows the first answer that holds: why the group number cannot be read, that the layouts are too
// many to count, which rules conflict, or the count. The tests depend on this order: the check
// needs group sizes, and only a finished count can be compared with 0.
void TRulesForm::ShowLayouts() {
  if (groupSizes_.empty()) return LayoutsLine.SetCaption(unfitNumber_);
  const RuleCheck check(rules_, learners_);
  const std::optional<LayoutCount> numbered = LayoutCounter(check.Problem(groupSizes_)).Count();
  if (!numbered)
    return LayoutsLine.SetCaption(
        "So viele Möglichkeiten, dass Riegenlos sie nicht rasch zählen kann.");
  const LayoutCount layouts = DistinctLayouts(*numbered, groupSizes_);
  if (layouts == 0) {
    // By their lines in the list: the names would not fit the line.
    std::vector<std::string> conflicting;
    // Rule indices count from 0 and the lines from 1, and a negative index stands for »Neue
    // Partner«, which has no line: 0, 2 and -1 become »Regel 1«, »Regel 3« and »Neue Partner«.
    for (int rule : check.ConflictingRules(groupSizes_))
      conflicting.push_back(rule < 0 ? "»Neue Partner«" : "Regel " + std::to_string(rule + 1));
    // One entry alone has no other to contradict, so it gets its own sentence: »Keine Einteilung
    // hält Regel 2 ein.«
    return LayoutsLine.SetCaption(conflicting.size() == 1
                                      ? "Keine Einteilung hält " + conflicting[0] + " ein."
                                      : "Keine Einteilung hält alle Regeln ein: " +
                                            Enumeration(conflicting) + " widersprechen sich.");
  }
  LayoutsLine.SetCaption(GermanNumber(layouts) +
                         (layouts == 1 ? " Einteilung hält" : " Einteilungen halten") +
                         " alle Regeln ein.");
}
