/*
 * Keeps the steps that can be undone in done_, newest at the back, and those that can be redone in
 * undone_, with kept_ as the running size of both. Record and CellEdited add steps through Push,
 * while AddLastSession puts one at the front. Undo and Redo move a step between the two lists and
 * let Apply set the window or the cell.
 */
#include "app/history.h"

#include "platform/string_grid.h"

History::Size& History::Size::operator+=(const Size& other) {
  cells += other.cells;
  bytes += other.bytes;
  return *this;
}

History::Size& History::Size::operator-=(const Size& other) {
  cells -= other.cells;
  bytes -= other.bytes;
  return *this;
}

// An edit from "Ann" to "Anna" counts as 2 cells and 7 bytes. A step must measure the same when it
// goes as when it came, or kept_ drifts from what the lists hold.
History::Size History::SizeOf(const Step& step) {
  if (const auto* edit = std::get_if<CellEdit>(&step))
    return {2, edit->before.size() + edit->after.size()};
  const auto& window = std::get<WindowStep>(step);
  Size size;
  for (const WindowSnapshot* state : {&window.before, &window.after}) {
    size.bytes += state->number.size();
    for (const auto& table : {state->classList, state->result})
      if (table) {
        size.cells += table->cells.size();
        for (const std::string& cell : table->cells) size.bytes += cell.size();
      }
  }
  return size;
}

// What recording the tables would copy, counted before anything is copied.
History::Size History::TablesSize(unsigned tables) const {
  Size size;
  for (const unsigned table : {kClassList, kResult}) {
    if (!(tables & table)) continue;
    const TStringGrid* grid = &window_.HistoryTable(table);
    size.cells += static_cast<size_t>(grid->ColCount()) * grid->RowCount();
    // Too many cells settles the answer, so the texts are not walked; the size returned is then
    // incomplete and good only for comparing with the bound.
    if (size.Exceeds(kBound)) return size;
    for (int row = 0; row < grid->RowCount(); ++row)
      for (int col = 0; col < grid->ColCount(); ++col) size.bytes += grid->Cell(col, row).size();
  }
  return size;
}

// A new step ends what could be redone: those steps were taken back from a state the window no
// longer leads to.
void History::Push(Step step) {
  for (const Step& dropped : undone_) kept_ -= SizeOf(dropped);
  undone_.clear();
  kept_ += SizeOf(step);
  done_.push_back(std::move(step));
  DropOldestBeyondBounds();
}

void History::DropOldestBeyondBounds() {
  while (done_.size() > kMaxSteps || kept_.Exceeds(kBound)) {
    kept_ -= SizeOf(done_.front());
    done_.pop_front();
  }
}

void History::Clear() {
  done_.clear();
  undone_.clear();
  kept_ = {};
  editOpen_ = false;
}

void History::Record(unsigned tables, const std::function<void()>& handler, const KeepRule& keep) {
  if (depth_ > 0) {
    handler();
    return;
  }
  // A table larger than the whole history could hold is not copied: that step runs unrecorded,
  // and the steps before it go, since they were taken on tables it may replace.
  if (TablesSize(tables).Exceeds(kBound)) {
    Clear();
    handler();
    return;
  }
  WindowStep step{window_.Snapshot(tables), {}};
  ++depth_;
  // Also a handler that failed half-way has changed what it changed by then.
  const auto finish = [&] {
    // Lowered on the error path too, or every later handler would run as nested and go unrecorded.
    --depth_;
    step.after = window_.Snapshot(tables);
    const bool classListChanged = step.after.classList != step.before.classList;
    if ((keep && !keep(classListChanged)) || step.after == step.before) return;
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

void History::AddLastSession(const WindowSnapshot& lastSession, const WindowSnapshot& start) {
  if (lastSession == start) return;
  Step step = WindowStep{lastSession, start};
  // Added without Push, which would clear the steps waiting to be redone.
  kept_ += SizeOf(step);
  done_.push_front(std::move(step));
  DropOldestBeyondBounds();  // itself first, as the oldest
}

void History::CellEdited(TStringGrid& grid, int col, int row, const std::string& text) {
  if (editOpen_ && !done_.empty()) {
    auto* open = std::get_if<CellEdit>(&done_.back());
    if (open && open->grid == &grid && open->col == col && open->row == row &&
        open->cursorMoves == grid.CursorMoves()) {
      // The old size comes off before the text changes: typing "Anna" on to "Annab" takes off 7
      // bytes and adds 8. When the text is back to "Ann", the step goes with its size already
      // taken off.
      kept_ -= SizeOf(*open);
      open->after = text;
      if (open->after == open->before) {
        done_.pop_back();
        editOpen_ = false;
        return;
      }
      kept_ += SizeOf(*open);
      return;
    }
  }
  // The old text is read from the grid, so this must run before the grid takes the new one.
  const std::string& before = grid.Cell(col, row);
  if (text == before) return;
  Push(CellEdit{&grid, col, row, before, text, grid.CursorMoves()});
  editOpen_ = true;
}

void History::Apply(Step& step, bool forward) {
  // Typing after an undo or redo starts a step of its own instead of rewriting the edit now last
  // in done_.
  editOpen_ = false;
  bool classListChanged = false;
  if (auto* window = std::get_if<WindowStep>(&step)) {
    window_.Restore(forward ? window->after : window->before,
                    forward ? window->before : window->after);
    classListChanged = window->before.classList != window->after.classList;
  } else {
    auto& edit = std::get<CellEdit>(step);
    // The table may have another shape by now (a cancelled "öffnen" that changed nothing).
    if (edit.col < edit.grid->ColCount() && edit.row < edit.grid->RowCount())
      edit.grid->SetCell(edit.col, edit.row, forward ? edit.after : edit.before);
    classListChanged = edit.grid == &window_.HistoryTable(kClassList);
  }
  if (classListChanged) window_.ClassListStepped();
}

void History::Undo() {
  if (done_.empty()) return;
  Step step = std::move(done_.back());
  done_.pop_back();
  Apply(step, false);
  // kept_ stays as it is, since undone steps count too.
  undone_.push_back(std::move(step));
}

void History::Redo() {
  if (undone_.empty()) return;
  Step step = std::move(undone_.back());
  undone_.pop_back();
  Apply(step, true);
  // Push would drop the remaining steps to redo and count this one twice.
  done_.push_back(std::move(step));
}
