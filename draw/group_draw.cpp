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

// Each group's rows, from each learner's group, in the order within a group a deal gives.
std::vector<std::vector<int>> RowsOfGroups(const std::vector<int>& groupOf,
                                           const std::vector<int>& rowOf, int groups) {
  std::vector<std::vector<int>> rowsOfGroup(groups);
  for (size_t learner = 0; learner < groupOf.size(); ++learner)
    rowsOfGroup[groupOf[learner]].push_back(rowOf[learner]);
  for (std::vector<int>& rows : rowsOfGroup)
    for (size_t i = 0; i < rows.size(); ++i) RandomSource().ShuffleStep(rows, i);
  return rowsOfGroup;
}

// A layout (each present learner's group) drawn exactly among those that keep the rules, from
// their count. When that is too much to count: from the count of looser rules, with the oldest
// groups of "Neue Partner" left out (1, 3, 7, … of them), which allow more layouts and fewer
// states, keeping the first draw that keeps every rule. Nothing when none was found; proven says
// whether the count showed that none exists.
std::optional<std::vector<int>> CountedDraw(const RuleCheck& check, const std::vector<int>& sizes,
                                            bool& proven) {
  const LayoutProblem all = check.Problem(sizes);
  LayoutCounter counter(all);
  const std::optional<LayoutCount> layouts = counter.Count();
  proven = layouts && *layouts == 0;
  if (layouts) return proven ? std::nullopt : std::optional(counter.Draw(RandomSource()));
  for (size_t left = all.formerGroups.size(); left > 0;) {
    left -= std::min(left, all.formerGroups.size() - left + 1);
    LayoutProblem looser = all;
    looser.formerGroups.resize(left);
    LayoutCounter wider(looser);
    const std::optional<LayoutCount> more = wider.Count();
    if (!more) continue;
    for (int tries = 0; *more > 0 && tries < kLooserDraws; ++tries) {
      std::vector<int> groupOf = wider.Draw(RandomSource());
      if (check.Keeps(groupOf, static_cast<int>(sizes.size()))) return groupOf;
    }
    proven = *more == 0;  // none keeps the looser rules: none keeps them all
    break;
  }
  return std::nullopt;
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
    const int learner = RandomSource().ShuffleStep(order, i);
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

std::vector<int> TForm1::DrawnGroupSizes() const {
  const int present = static_cast<int>(ClassNames().size());
  try {
    return GroupSizes(present, ColumnLength(RadioButton2, Edit1, present));
  } catch (const std::exception&) {
    return {};
  }
}

// The groups drawn, each its learners' rows, into a fresh result table, and kept for "Neue
// Partner".
bool TForm1::ShowGroups(const std::vector<std::vector<int>>& rowsOfGroup) {
  StartResult();
  for (size_t group = 0; group < rowsOfGroup.size(); ++group)
    for (size_t place = 0; place < rowsOfGroup[group].size(); ++place)
      StringGrid2.SetCell(static_cast<int>(place) + 1, static_cast<int>(group),
                          StringGrid1.Cell(1, rowsOfGroup[group][place]));
  SetOutputButtonsEnabled(true);
  RememberDraw();
  return true;
}

// A draw uniform among the layouts that keep the rules: plain deals while they are cheap (the
// first deal that keeps the rules is the draw), then a layout drawn from their exact count. When
// no layout keeps them nothing changes, and the teacher is told which rules conflict.
bool TForm1::DealWithRules() {
  if (drawingOrder_) return false;  // an order has no groups
  const ClassRules& classRules = ClassListRules();
  if (classRules.rules.empty() && !classRules.newPartners) return false;
  std::vector<int> rowOf;  // each present learner's row
  std::vector<std::string> names;
  for (int row = 0; row < kClassListRows; ++row) {
    if (!IsPresentLearner(StringGrid1, row)) continue;
    rowOf.push_back(row);
    names.push_back(StringGrid1.Cell(1, row));
  }
  const RuleCheck check(classRules, names);
  const std::vector<int> sizes = DrawnGroupSizes();
  // A number that cannot be read fails in the plain draw, where it fails without rules.
  if (check.Empty() || sizes.empty()) return false;
  const int groups = static_cast<int>(sizes.size());
  std::vector<int> groupOf(names.size()), learnerOfRow(kClassListRows, -1), order(kClassListRows);
  for (size_t learner = 0; learner < rowOf.size(); ++learner)
    learnerOfRow[rowOf[learner]] = static_cast<int>(learner);
  std::vector<std::vector<int>> rowsOfGroup(groups);
  const auto deal = [&] {
    std::iota(order.begin(), order.end(), 0);
    for (auto& rows : rowsOfGroup) rows.clear();
    int dealt = 0;
    for (int i = 0; i < kClassListRows; ++i) {
      const int row = RandomSource().ShuffleStep(order, i);
      if (learnerOfRow[row] < 0) continue;
      groupOf[learnerOfRow[row]] = dealt % groups;
      rowsOfGroup[dealt++ % groups].push_back(row);
    }
    return check.Keeps(groupOf, groups);
  };
  for (int tries = 0; tries < kPlainDealsFirst; ++tries)
    if (deal()) return ShowGroups(rowsOfGroup);
  bool proven = false;
  if (const std::optional<std::vector<int>> counted = CountedDraw(check, sizes, proven))
    return ShowGroups(RowsOfGroups(*counted, rowOf, groups));
  // Still nothing: deal on, up to a bound, and say honestly when none was found.
  for (int tries = 0; !proven && tries < kMaxRuleDeals; ++tries)
    if (deal()) return ShowGroups(rowsOfGroup);
  const std::string failure =
      proven ? check.Conflict(sizes)
             : "Unter " + std::to_string(kMaxRuleDeals) +
                   " Einteilungen hat Riegenlos keine gefunden, die alle Regeln einhält. Bitte "
                   "eine Regel lockern.";
  if (drawingForBoard_)
    ruleFailure_ = kRulesNotKeptNote;  // the rules name learners: not for the whole class
  else
    Application().ShowMessage(failure);
  return true;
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
