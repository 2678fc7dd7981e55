// "Gruppen bilden": deals the present learners in random order into the result table, column
// after column.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "class_list/class_list.h"
#include "draw/random_source.h"
#include "draw/result_table.h"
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
}  // namespace

void TForm1::Button1Click(TObject*) {
  int presentCount = 0;
  for (int row = 0; row < kClassListRows; ++row)
    if (IsPresentLearner(StringGrid1, row)) ++presentCount;
  Timer1.SetEnabled(false);
  ScanLimit = kClassListRows;
  StringGrid2.SetVisible(true);
  int col = 1, row = -1;
  StringGrid2.Clean();
  Button3.Click();

  // Forward Fisher-Yates: each position is visited as soon as its entry is final.
  std::vector<int> order(ScanLimit);
  std::iota(order.begin(), order.end(), 0);
  for (int i = 0; i < ScanLimit; ++i) {
    const int j = i + static_cast<int>(RandomSource().Bounded(ScanLimit - i));
    std::swap(order[i], order[j]);
    const int learner = order[i];
    if (!IsPresentLearner(StringGrid1, learner)) continue;
    ++row;
    StringGrid2.SetCell(col, row, StringGrid1.Cell(1, learner));
    if (row == ColumnLength(RadioButton2, Edit1, presentCount) - 1) {
      ++col;
      row = -1;
    }
  }
  SetOutputButtonsEnabled(true);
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
