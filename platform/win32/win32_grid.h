#pragma once
// A grid window of our own over a TStringGrid: it paints only the visible cells from the grid's
// own storage, so a list of a million rows costs no more than its cells. Cell cursor, selection,
// scrolling and an edit control as the cell editor are the window's; every key and click goes
// to the grid's entry points first.
#include <windows.h>

#include <optional>
#include <vector>

#include "platform/string_grid.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_support.h"

void RegisterGridClass();

// A screen reader reads it as a table whose children are the visible cells.
class GridWindow : public Win32Control, public GridPeer, public AccessibleSource {
 public:
  GridWindow(TStringGrid& grid, HWND parent, Tooltips& tips);
  ~GridWindow() override;

  // GridPeer
  void ControlChanged() override;
  void CellChanged(int col, int row) override;
  void ShapeChanged() override;
  void ColWidthChanged(int col) override;
  void CursorChanged() override;
  void Announce(const std::string& text) override;
  void TakeFocus() override { SetFocus(hwnd_); }
  void DpiChanged() override;

  // AccessibleSource
  long AccessibleRole() const override { return ROLE_SYSTEM_TABLE; }
  std::wstring AccessibleName() const override { return WindowText(hwnd_); }
  std::wstring AccessibleDescription() const override;
  long AccessibleChildCount() const override;
  std::wstring ChildName(long child) const override;
  long ChildRole(long) const override { return ROLE_SYSTEM_CELL; }
  long ChildState(long child) const override;
  RECT ChildRect(long child) const override;
  long FocusedChild() const override;
  std::wstring AlertText() const override { return alert_; }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // The cell editor's window; hidden while no cell is edited.
  HWND Editor() const { return editor_; }
  int TopRow() const { return topRow_; }
  // A cell's rectangle in the window's client area.
  RECT CellRect(int col, int row) const;

 private:
  static LRESULT CALLBACK EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data);
  std::optional<LRESULT> HandleEditor(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<LRESULT> HandleEditorKey(WORD key);
  // Posted to the grid when its cell editor has closed or lost the focus.
  static constexpr UINT kEditEnded = WM_APP + 3;
  static bool ShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }
  // Handle's message groups: the keyboard, the mouse and the scroll bars.
  void HandleKey(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleScrollBar(bool vertical, WORD request);

  // The cells at least partly in view: those painted, and those a screen reader sees.
  struct VisibleCells {
    int firstCol, cols, firstRow, rows;
  };
  VisibleCells Visible() const;
  // A visible cell's child number, from 1; 0 when it is out of view.
  long ChildOf(int col, int row) const;
  void Paint();
  bool Selected(int col, int row) const;
  bool HasFocus() const;
  // The cell under a point of the client area; false outside the cells.
  bool CellAt(POINT at, int& col, int& row) const;

  // Keys the table itself handles after the grid's key handler; returns whether it did.
  bool Navigate(WORD key, bool shift);
  void MoveCursor(int col, int row, bool extend);
  void EnsureVisible(int col, int row);
  void ScrollTo(int topRow, int leftX);
  void UpdateScrollBars();
  int VisibleRows() const;
  // The row height and the columns' places at the window's DPI.
  void MeasureRows();
  void MeasureColumns();
  int TextIndent() const;

  // The editor: opened with the cell's text (all selected) or with a typed character.
  void OpenEditor();
  void CloseEditor();
  void ShowEditorIfAlways();
  void PlaceEditor();
  void SetEditorText(const std::wstring& text);

  TStringGrid& grid_;
  Tooltips& tips_;
  HFONT font_ = nullptr;  // our own window class keeps no font of its own
  std::wstring alert_;
  HWND editor_ = nullptr;
  bool editing_ = false;
  bool applying_ = false;   // the program sets the editor's text: no change comes back as input
  bool extending_ = false;  // the cursor moves with the range's anchor kept
  bool dragging_ = false;
  int editCol_ = 0, editRow_ = 0;
  int anchorCol_ = 0, anchorRow_ = 0;
  int topRow_ = 0, leftX_ = 0;
  int rowHeight_ = 18;
  std::vector<int> colStarts_;  // x of each column's left edge, and the total width last
};
