#pragma once
// A table of text cells addressed as (column, row), both counted from 0.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"
#include "platform/components.h"

// The design sets the whole set; the front ends honour: goEditing, goAlwaysShowEditor, goTabs,
// goRangeSelect and goRowSelect (both); goVertLine, goHorzLine and goRowSizing (Qt; the Win32
// grid always draws its lines and has fixed rows). The others are kept, never acted on.
enum TGridOption : uint32_t {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goDrawFocusSelected = 1u << 5,
  goRowSizing = 1u << 6,
  goEditing = 1u << 7,
  goTabs = 1u << 8,
  goRowSelect = 1u << 9,
  goAlwaysShowEditor = 1u << 10,
  goSelectionActive = 1u << 11,
  goFixedColSizing = 1u << 12,
  goSmoothScroll = 1u << 13,
};
using TGridOptions = uint32_t;

class GridPeer : public ControlPeer {
 public:
  virtual void CellChanged(int col, int row) = 0;
  // Row or column count, or many cells at once.
  virtual void ShapeChanged() = 0;
  virtual void ColWidthChanged(int col) = 0;
  virtual void CursorChanged() = 0;
};

class TStringGrid : public TControl {
 public:
  using TControl::TControl;

  using TKeyEvent = std::function<void(TObject* sender, uint16_t& key)>;
  TKeyEvent OnKeyDown, OnKeyUp;
  TNotifyEvent OnMouseDown, OnMouseUp, OnDblClick;
  std::function<void(TObject* sender, int col, int row)> OnDrawCell;
  // The user gives a cell a new text; the cell still holds the old one.
  std::function<void(TObject* sender, int col, int row, const std::string& value)> OnSetEditText;
  // The user has ended an edit: the cursor left the cell, or the editor closed. Typing gives the
  // cell each key's text at once, but is one edit until then.
  TNotifyEvent OnEditingDone;
  // Strg+V and "Einfügen": the table takes the clipboard's text. Strg+C and "Kopieren": what the
  // table gives the clipboard (empty: nothing). A table without the event has no such command.
  std::function<void(TObject* sender, const std::string& text)> OnPaste;
  std::function<ClipboardContent(TObject* sender)> OnCopy;

  int RowCount() const { return rowCount_; }
  int ColCount() const { return colCount_; }
  // Growing adds empty cells; shrinking drops them.
  void SetRowCount(int rows);
  void SetColCount(int cols);

  // Reading or writing outside the current rows and columns raises EGridRange.
  const std::string& Cell(int col, int row) const;
  // What a view shows of a cell: its text up to kDisplayBytes, cut before a character that would
  // cross the bound. No cell or card shows more, and a name of megabytes would take a view
  // seconds to measure and paint; the cell keeps its whole text.
  static constexpr size_t kDisplayBytes = 256;
  std::string_view DisplayText(int col, int row) const;
  void SetCell(int col, int row, std::string text);
  // Empties every cell and keeps the shape.
  void Clean();
  // Gives the table a new shape and content at once: the cells row after row, cols * rows of
  // them. The toolkit redraws once. When it fails (out of memory), the table is as it was.
  void Assign(int cols, int rows, std::vector<std::string> cells);

  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int width) { defaultColWidth_ = width; }
  int ColWidth(int col) const { return colWidths_.at(col); }
  void SetColWidth(int col, int width);

  // The cell cursor. A position outside the table is ignored.
  int Col() const { return col_; }
  int Row() const { return row_; }
  // How often the cursor has moved to another cell, so far.
  unsigned CursorMoves() const { return cursorMoves_; }
  void SetCol(int col);
  void SetRow(int row);

  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions options);
  bool HasOption(TGridOption option) const { return (options_ & option) != 0; }

  void SetPeer(GridPeer* peer) {
    gridPeer_ = peer;
    TControl::SetPeer(peer);
  }
  // A second view of the cells beside the table's own (the Tafelansicht): told after a cell's
  // text or the shape changed.
  std::function<void()> contentsWatcher;

  // User input from the toolkit.
  // Returns true when the key handler placed the cell cursor: the table's own handling of the
  // key then moves it no further.
  bool UserKeyDown(uint16_t key);
  // A release is a keystroke of the table only when the table received the key's press: a
  // dialog closed by Enter's press hands the release to whatever has the focus next.
  void UserKeyUp(uint16_t key);
  void UserMouseDown();
  void UserMouseUp();
  void UserDblClick();
  // The text as one line: each line break in it becomes a blank.
  void UserEditCell(int col, int row, std::string text);
  // The cell editor closed or lost the focus. A cursor that moves to another cell ends the edit
  // too.
  void UserEndEdit();
  void UserMoveCursor(int col, int row);
  // Left or Right in the cell editor, whose text has the selection [selectionStart,
  // selectionEnd) (both the caret's position when nothing is selected) of length characters.
  // At the edge of the text, or with all of it selected (as after Tab), the key moves the cursor
  // to the neighbouring cell, as a grid's cell editor does: returns true then. Inside the text,
  // and where there is no neighbour, the key is the editor's.
  enum class Arrow { Left, Right };
  bool UserEditorArrow(Arrow arrow, int selectionStart, int selectionEnd, int length);
  // Enter in the cell editor ends the edit and goes to the next row's cell in the same column,
  // Shift+Enter to the previous row's, as in a spreadsheet: a whole class is typed name, Enter,
  // name. Returns false where there is no such row: the cursor stays.
  bool UserEditorEnter(bool backward);
  // The toolkit has drawn a cell.
  void CellDrawn(int col, int row);
  // The clipboard's text into the table, and the table's content onto the clipboard.
  void UserPaste(const std::string& clipboardText);
  void UserCopy();

 private:
  void CheckRange(int col, int row) const;
  void TellShapeChanged();
  void TellCellChanged(int col, int row);
  void ClampCursor();

  std::string& At(int col, int row) { return cells_[static_cast<size_t>(row) * colCount_ + col]; }

  std::vector<std::string> cells_;  // row after row
  std::vector<int> colWidths_;
  int colCount_ = 0, rowCount_ = 0;
  int defaultColWidth_ = 64;
  int col_ = 0, row_ = 0;
  bool cursorPlaced_ = false;       // since the last key went down
  std::set<uint16_t> keysPressed_;  // pressed here and not yet released
  unsigned cursorMoves_ = 0;
  bool edited_ = false;  // by the user, since the last edit ended
  TGridOptions options_ = 0;
  GridPeer* gridPeer_ = nullptr;
};
