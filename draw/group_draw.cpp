// "Gruppen bilden": deals the present learners in random order into the result table, column
// after column.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "class_list/class_list.h"
#include "draw/group_rules.h"
#include "draw/random_source.h"
#include "draw/result_table.h"
#include "platform/application.h"
#include "platform/convert.h"
#include "platform/errors.h"

namespace {
// How many learners go into each result column. Under "Gruppenstärke" the quotient is rounded
// half to even; a group size larger than the class still gives one group, not one per learner.
int ColumnLength(const TRadioButton& groupCount, const TEdit& number, int presentCount) {
  const int32_t n = StrToInt(number.Text());
  if (groupCount.Checked()) return n;
  if (n == 0) throw EDivByZero();
  const int length = static_cast<int>(std::nearbyint(static_cast<double>(presentCount) / n));
  return std::max(length, 1);
}

// One step of the forward Fisher-Yates shuffle: position i gets its final entry, returned.
int ShuffleStep(std::vector<int>& order, int i) {
  const int j =
      i + static_cast<int>(RandomSource().Bounded(static_cast<uint32_t>(order.size()) - i));
  std::swap(order[i], order[j]);
  return order[i];
}
}  // namespace

// What every draw of groups does before it deals: the slideshow stops and an empty result table
// with its row captions shows.
void TForm1::StartResult() {
  Timer1.SetEnabled(false);
  ScanLimit = kClassListRows;
  StringGrid2.SetVisible(true);
  StringGrid2.Clean();
  Button3.Click();
}

void TForm1::Button1Click(TObject*) {
  if (DealWithRules()) return;
  int presentCount = 0;
  for (int row = 0; row < kClassListRows; ++row)
    if (IsPresentLearner(StringGrid1, row)) ++presentCount;
  StartResult();
  int col = 1, row = -1;

  // Forward Fisher-Yates: each position is visited as soon as its entry is final.
  std::vector<int> order(ScanLimit);
  std::iota(order.begin(), order.end(), 0);
  for (int i = 0; i < ScanLimit; ++i) {
    const int learner = ShuffleStep(order, i);
    if (!IsPresentLearner(StringGrid1, learner)) continue;
    ++row;
    StringGrid2.SetCell(col, row, StringGrid1.Cell(1, learner));
    if (row == ColumnLength(RadioButton2, Edit1, presentCount) - 1) {
      ++col;
      row = -1;
    }
  }
  SetOutputButtonsEnabled(true);
  RememberDraw();
}

// The plain deal again and again, until the layout keeps every rule: the first layout that does
// is the draw. Nothing changes when the rules cannot be kept; the teacher is told which to
// loosen.
bool TForm1::DealWithRules() {
  lastDrawDeals_ = 0;
  if (drawingOrder_) return false;                  // an order has no groups
  std::vector<int> indexOfRow(kClassListRows, -1);  // each present learner's place in names
  std::vector<std::string> names;
  for (int row = 0; row < kClassListRows; ++row) {
    if (!IsPresentLearner(StringGrid1, row)) continue;
    indexOfRow[row] = static_cast<int>(names.size());
    names.push_back(StringGrid1.Cell(1, row));
  }
  const RuleCheck check(rules, classListKey_, names);
  if (check.Empty()) return false;
  const int groups = ColumnLength(RadioButton2, Edit1, static_cast<int>(names.size()));
  std::string failure = check.Impossible(groups);
  std::vector<int> order(kClassListRows), dealt, groupOf(names.size());
  std::vector<uint64_t> broken;
  for (uint64_t deal = 0; failure.empty() && deal < kMaxRuleDeals; ++deal) {
    std::iota(order.begin(), order.end(), 0);
    dealt.clear();
    for (int i = 0; i < kClassListRows; ++i) {
      const int row = ShuffleStep(order, i);
      if (indexOfRow[row] < 0) continue;
      groupOf[indexOfRow[row]] = static_cast<int>(dealt.size()) % groups;
      dealt.push_back(row);
    }
    const int rule = check.FirstBroken(groupOf);
    lastDrawDeals_ = deal + 1;
    if (rule < 0) {
      StartResult();
      for (int p = 0; p < static_cast<int>(dealt.size()); ++p)
        StringGrid2.SetCell(p / groups + 1, p % groups, StringGrid1.Cell(1, dealt[p]));
      SetOutputButtonsEnabled(true);
      RememberDraw();
      return true;
    }
    if (broken.size() <= static_cast<size_t>(rule)) broken.resize(rule + 1);
    ++broken[rule];
  }
  if (failure.empty()) {
    const auto tightest = std::max_element(broken.begin(), broken.end()) - broken.begin();
    failure = "Keine von " + std::to_string(kMaxRuleDeals) +
              " Einteilungen hält alle Regeln ein. Bitte die Regel »" +
              check.Describe(static_cast<int>(tightest)) + "« lockern.";
  }
  if (drawingForBoard_)
    ruleFailure_ = failure;
  else
    Application().ShowMessage(failure);
  return true;
}

// The groups as drawn, for "Neue Partner" next time; kept with the rules.
void TForm1::RememberDraw() {
  if (drawingOrder_) return;
  GroupLayout layout;
  for (int row = 0; row < StringGrid2.RowCount(); ++row) {
    std::vector<std::string> group;
    for (int col = 1; col < StringGrid2.ColCount(); ++col)
      if (!StringGrid2.Cell(col, row).empty()) group.push_back(StringGrid2.Cell(col, row));
    if (!group.empty()) layout.push_back(std::move(group));
  }
  rules.lastDraws[classListKey_] = std::move(layout);
  KeepRules();
}

std::string GroupCaption(int row) {
  return "Gruppe " + std::to_string(row + 1) + ": ";
}

std::string ResultRowText(const TStringGrid& result, int row) {
  std::string caption(result.DisplayText(0, row));
  caption.erase(caption.find_last_not_of(' ') + 1);
  std::string names;
  for (int col = 1; col < result.ColCount(); ++col) {
    const std::string_view name = result.DisplayText(col, row);
    if (name.empty()) continue;
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  return caption + (names.empty() ? "" : " " + names);
}

// Writes the row captions "Gruppe 1: " to "Gruppe 17: ".
void TForm1::Button3Click(TObject*) {
  for (int row = 0; row < kResultRows; ++row) StringGrid2.SetCell(0, row, GroupCaption(row));
}
