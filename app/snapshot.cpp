// What a history step records of the window and sets back: the window's own, so that the
// history needs none of its insides.
#include "app/unit1.h"
#include "class_list/class_list.h"

namespace {
TableSnapshot SnapshotOf(const TStringGrid& grid) {
  TableSnapshot state{grid.ColCount(), grid.RowCount(), {}, grid.Col(), grid.Row()};
  state.cells.reserve(static_cast<size_t>(state.cols) * state.rows);
  for (int row = 0; row < state.rows; ++row)
    for (int col = 0; col < state.cols; ++col) state.cells.push_back(grid.Cell(col, row));
  return state;
}

void Restore(const TableSnapshot& state, TStringGrid& grid) {
  grid.Assign(state.cols, state.rows, state.cells);
  grid.SetRow(state.row);
  grid.SetCol(state.col);
}
}  // namespace

const TStringGrid& TForm1::HistoryTable(unsigned table) const {
  return table == History::kClassList ? StringGrid1 : StringGrid2;
}

// Not a save: a list changed by a key is unsaved, as after typing.
void TForm1::ClassListStepped() {
  Panel1.SetColor(kUnsavedColour);
}

WindowSnapshot TForm1::Snapshot(unsigned tables) const {
  WindowSnapshot state;
  if (tables & History::kClassList) state.classList = SnapshotOf(StringGrid1);
  if (tables & History::kResult) state.result = SnapshotOf(StringGrid2);
  state.resultShown = StringGrid2.Visible();
  state.outputsEnabled = Button5.Enabled();
  state.timerEnabled = Timer1.Enabled();
  state.groupCount = RadioButton2.Checked();
  state.number = Edit1.Text();
  return state;
}

void TForm1::Restore(const WindowSnapshot& to, const WindowSnapshot& from) {
  if (to.classList != from.classList) ::Restore(*to.classList, StringGrid1);
  if (to.result != from.result) ::Restore(*to.result, StringGrid2);
  if (to.resultShown != from.resultShown) StringGrid2.SetVisible(to.resultShown);
  if (to.outputsEnabled != from.outputsEnabled) SetOutputButtonsEnabled(to.outputsEnabled);
  if (to.timerEnabled != from.timerEnabled) Timer1.SetEnabled(to.timerEnabled);
  // The method and the number as they were, as a design sets them: no rule of theirs runs again.
  TComponent* const settings[] = {&RadioButton1, &RadioButton2, &Edit1};
  for (TComponent* setting : settings) setting->SetLoading(true);
  if (to.groupCount != from.groupCount)
    (to.groupCount ? RadioButton2 : RadioButton1).SetChecked(true);
  if (to.number != from.number) Edit1.SetText(to.number);
  for (TComponent* setting : settings) setting->SetLoading(false);
}
