#pragma once
// Ctrl+Z and Ctrl+Y: the steps a teacher can take back and take again. A step records what it
// will change before its handler runs (the affected table's cells and shape, and the few values of
// the window a draw or a new list sets) and what the handler left, so that redoing it needs no
// handler: no dialog, no new random numbers. The history lives as long as the window; of it only
// its oldest step, the window as the last session left it, comes from disk (app/window_state.h).
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class TStringGrid;

// What a step records of the window: the tables it may change, with their cell cursors, and the
// few values a draw or a new list sets. The window takes and restores its own (TForm1::Snapshot).
struct TableSnapshot {
  int cols = 0, rows = 0;
  std::vector<std::string> cells;  // row after row
  int col = 0, row = 0;            // the cell cursor
  bool operator==(const TableSnapshot&) const = default;
};
struct WindowSnapshot {
  std::optional<TableSnapshot> classList, result;
  bool resultShown = false, outputsEnabled = false, timerEnabled = false, groupCount = false;
  std::string number;
  bool operator==(const WindowSnapshot&) const = default;
};

// What the history needs of the window it takes steps of; it names no control of it.
class HistoryWindow {
 public:
  virtual ~HistoryWindow() = default;
  // The table of one of History::Tables.
  virtual const TStringGrid& HistoryTable(unsigned table) const = 0;
  // What a step records of the window (the tables given), and sets back what differs between
  // from and to as it is in to: a step gives back only what it changed, not what the teacher
  // changed since.
  virtual WindowSnapshot Snapshot(unsigned tables) const = 0;
  virtual void Restore(const WindowSnapshot& to, const WindowSnapshot& from) = 0;
  // A step was taken back or again that changed the class list: it is unsaved, as after typing.
  virtual void ClassListStepped() = 0;
};

class History {
 public:
  // The oldest steps go first beyond any bound: a class list of a million rows, or of names of
  // megabytes each, must not be kept once for every step.
  static constexpr size_t kMaxSteps = 100;
  static constexpr size_t kMaxCells = 2'000'000;
  static constexpr size_t kMaxBytes = 64u << 20;  // of the texts the steps keep

  // The tables a step may change.
  enum Tables : unsigned { kClassList = 1, kResult = 2 };

  explicit History(HistoryWindow& window) : window_(window) {}

  // Runs a handler as one step: the window's state is recorded before it and after it has ended
  // (also by an error). A handler run from inside a step belongs to that step. keep decides after
  // the handler, told whether the class list changed, whether it was a step at all (a cancelled
  // dialog that changed no list is none); a step that changed nothing is not kept either. A step
  // too large to keep drops the whole history: older steps would not fit the tables it leaves.
  using KeepRule = std::function<bool(bool classListChanged)>;
  void Record(unsigned tables, const std::function<void()>& handler, const KeepRule& keep = {});
  // The teacher is about to give a cell a new text: all typing in one cell, until the cursor
  // leaves it, is one step. Typing back to the text the cell had is none.
  void CellEdited(TStringGrid& grid, int col, int row, const std::string& text);

  // The program's start as the oldest step, also when steps were taken since: taking it back
  // brings the window back from start (as it was when the program started) to lastSession (as it
  // was when the program last ended). Nothing when the two are alike or it does not fit.
  void AddLastSession(const WindowSnapshot& lastSession, const WindowSnapshot& start);
  // Whether a step could record the tables (they are within the history's bounds).
  bool Holds(unsigned tables) const { return !TablesSize(tables).Exceeds(kBound); }

  // Take the last step back, or the last step taken back again; nothing when there is none.
  void Undo();
  void Redo();

  size_t Steps() const { return done_.size(); }
  // The table cells all steps hold, done and undone, and the bytes of their texts.
  size_t Cells() const { return kept_.cells; }
  size_t Bytes() const { return kept_.bytes; }

 private:
  struct WindowStep {
    WindowSnapshot before, after;
  };
  struct CellEdit {
    TStringGrid* grid;
    int col, row;
    std::string before, after;  // after: the text last typed
    unsigned cursorMoves;       // the grid's count when the edit began
  };
  using Step = std::variant<WindowStep, CellEdit>;
  struct Size {
    size_t cells = 0, bytes = 0;
    Size& operator+=(const Size& other);
    Size& operator-=(const Size& other);
    bool Exceeds(const Size& bound) const { return cells > bound.cells || bytes > bound.bytes; }
  };
  static constexpr Size kBound{kMaxCells, kMaxBytes};

  // Redoes or undoes a step; marks the class list unsaved when it changed it.
  void Apply(Step& step, bool forward);
  static Size SizeOf(const Step& step);
  Size TablesSize(unsigned tables) const;
  void Push(Step step);
  // The oldest steps go until the steps are within kMaxSteps and kBound.
  void DropOldestBeyondBounds();
  void Clear();

  HistoryWindow& window_;
  std::deque<Step> done_;
  std::vector<Step> undone_;
  Size kept_;
  int depth_ = 0;          // handlers running inside a step
  bool editOpen_ = false;  // the last step is a cell edit that typing goes on with
};
