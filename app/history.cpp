#include "app/history.h"

#include "app/unit1.h"
#include "class_list/class_list.h"

History::TableState History::Save(const TStringGrid& grid) {
  TableState state{grid.ColCount(), grid.RowCount(), {}, grid.Col(), grid.Row()};
  state.cells.reserve(static_cast<size_t>(state.cols) * state.rows);
  for (int row = 0; row < state.rows; ++row)
    for (int col = 0; col < state.cols; ++col) state.cells.push_back(grid.Cell(col, row));
  return state;
}

void History::Restore(const TableState& state, TStringGrid& grid) {
  grid.Assign(state.cols, state.rows, state.cells);
  grid.SetRow(state.row);
  grid.SetCol(state.col);
}

History::WindowState History::Save(unsigned tables) const {
  WindowState state;
  if (tables & kClassList) state.classList = Save(form_.StringGrid1);
  if (tables & kResult) state.result = Save(form_.StringGrid2);
  state.resultShown = form_.StringGrid2.Visible();
  state.outputsEnabled = form_.Button5.Enabled();
  state.timerEnabled = form_.Timer1.Enabled();
  state.groupCount = form_.RadioButton2.Checked();
  state.number = form_.Edit1.Text();
  return state;
}

void History::Restore(const WindowState& state) {
  if (state.classList) Restore(*state.classList, form_.StringGrid1);
  if (state.result) Restore(*state.result, form_.StringGrid2);
  form_.StringGrid2.SetVisible(state.resultShown);
  form_.SetOutputButtonsEnabled(state.outputsEnabled);
  form_.Timer1.SetEnabled(state.timerEnabled);
  // The method and the number as they were, as a design sets them: no rule of theirs runs again.
  TComponent* const settings[] = {&form_.RadioButton1, &form_.RadioButton2, &form_.Edit1};
  for (TComponent* setting : settings) setting->SetLoading(true);
  (state.groupCount ? form_.RadioButton2 : form_.RadioButton1).SetChecked(true);
  form_.Edit1.SetText(state.number);
  for (TComponent* setting : settings) setting->SetLoading(false);
}

size_t History::CellsOf(const Step& step) {
  if (std::holds_alternative<CellEdit>(step)) return 2;
  const auto& window = std::get<WindowStep>(step);
  size_t cells = 0;
  for (const WindowState* state : {&window.before, &window.after})
    for (const auto& table : {state->classList, state->result})
      if (table) cells += table->cells.size();
  return cells;
}

void History::Push(Step step) {
  for (const Step& dropped : undone_) cells_ -= CellsOf(dropped);
  undone_.clear();
  cells_ += CellsOf(step);
  done_.push_back(std::move(step));
  while (done_.size() > kMaxSteps || cells_ > kMaxCells) {
    cells_ -= CellsOf(done_.front());
    done_.pop_front();
  }
}

void History::Record(unsigned tables, const std::function<void()>& handler,
                     const std::function<bool()>& keep) {
  if (depth_ > 0) {
    handler();
    return;
  }
  // A table larger than the whole history could hold is not copied: that step runs unrecorded.
  size_t cells = 0;
  if (tables & kClassList)
    cells += static_cast<size_t>(form_.StringGrid1.ColCount()) * form_.StringGrid1.RowCount();
  if (tables & kResult)
    cells += static_cast<size_t>(form_.StringGrid2.ColCount()) * form_.StringGrid2.RowCount();
  if (cells > kMaxCells) {
    editOpen_ = false;
    handler();
    return;
  }
  WindowStep step{Save(tables), {}};
  ++depth_;
  // Also a handler that failed half-way has changed what it changed by then.
  const auto finish = [&] {
    --depth_;
    step.after = Save(tables);
    if ((keep && !keep()) || step.after == step.before) return;
    editOpen_ = false;
    Push(std::move(step));
  };
  try {
    handler();
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void History::CellEdited(TStringGrid& grid, int col, int row, const std::string& text) {
  const std::string& before = grid.Cell(col, row);
  if (text == before) return;
  if (editOpen_ && !done_.empty()) {
    const auto* open = std::get_if<CellEdit>(&done_.back());
    if (open && open->grid == &grid && open->col == col && open->row == row &&
        open->cursorMoves == grid.CursorMoves())
      return;
  }
  Push(CellEdit{&grid, col, row, before, {}, grid.CursorMoves()});
  editOpen_ = true;
}

void History::Apply(Step& step, bool forward) {
  editOpen_ = false;
  bool classListChanged = false;
  if (auto* window = std::get_if<WindowStep>(&step)) {
    Restore(forward ? window->after : window->before);
    classListChanged = window->before.classList.has_value();
  } else {
    auto& edit = std::get<CellEdit>(step);
    // The table may have another shape by now (a cancelled "öffnen" is no step).
    if (edit.col < edit.grid->ColCount() && edit.row < edit.grid->RowCount()) {
      if (!forward) edit.after = edit.grid->Cell(edit.col, edit.row);
      edit.grid->SetCell(edit.col, edit.row, forward ? edit.after : edit.before);
    }
    classListChanged = edit.grid == &form_.StringGrid1;
  }
  // Not a save: a list changed by a key is unsaved, as after typing.
  if (classListChanged) form_.Panel1.SetColor(kUnsavedColour);
}

void History::Undo() {
  if (done_.empty()) return;
  Step step = std::move(done_.back());
  done_.pop_back();
  Apply(step, false);
  undone_.push_back(std::move(step));
}

void History::Redo() {
  if (undone_.empty()) return;
  Step step = std::move(undone_.back());
  undone_.pop_back();
  Apply(step, true);
  done_.push_back(std::move(step));
}
