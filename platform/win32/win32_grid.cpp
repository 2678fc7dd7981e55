/*
 * Shows a table as one window that paints its own cells, with a single edit control that opens on
 * the cell being edited. Keys and mouse are turned into User... calls on grid_, which holds the
 * cursor and the texts; what changes there comes back through the peer methods, which scroll, move
 * the editor and repaint. All geometry rests on colStarts_ and rowHeight_, together with the
 * scroll position in topRow_ (in rows) and leftX_ (in pixels). So rows and columns must be
 * measured before anything scrolls, paints or looks up a cell. Screen readers see the cells in
 * view as numbered children, and the numbers shift as the table scrolls.
 */
#include "platform/win32/win32_grid.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/windows/wide.h"

namespace {
constexpr wchar_t kGridClass[] = L"RiegenlosGrid";
constexpr COLORREF kLineColour = RGB(0xD8, 0xD8, 0xD8);
constexpr int kTextIndent = 3;
// Rounds up, so a row cut off at the bottom edge still counts: a height of 50 with rows of 20
// gives (50 + 19) / 20 = 3.
int CeilRows(int height, int rowHeight) {
  return (height + rowHeight - 1) / rowHeight;
}

}  // namespace

// Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK, and a double-click could not open the
// editor.
void RegisterGridClass() {
  RegisterWindowClass(kGridClass, BoundProc<GridWindow>, CS_DBLCLKS);
}

GridWindow::GridWindow(TStringGrid& grid, HWND parent, Tooltips& tips) : grid_(grid), tips_(tips) {
  Attach(CreateWindowExW(
      0, kGridClass, Wide(grid.layout.accessibleName).c_str(),
      WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 0, 0, 0,
      0, parent, nullptr, GetModuleHandleW(nullptr), nullptr));
  editor_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 0, 0, hwnd_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  SendMessageW(editor_, EM_SETLIMITTEXT, 0, 0);  // no name is cut short
  // A screen reader names the open cell by its table, as the table itself.
  NameForScreenReaders(editor_, Wide(grid.layout.accessibleName),
                       Wide(grid.layout.accessibleDescription));
  SetWindowSubclass(editor_, EditorProc, 0, reinterpret_cast<DWORD_PTR>(this));
  // Rows and columns are measured before the window gets its size: WM_SIZE scrolls within them.
  MeasureRows();
  MeasureColumns();
  ApplyLayout(hwnd_, grid);
  // The grid may call back from here on, so the editor exists and the columns are measured by now.
  grid_.SetPeer(this);
  anchorCol_ = grid_.Col();
  anchorRow_ = grid_.Row();
  ControlChanged();
  UpdateScrollBars();
}

// The peer goes first, so that the grid calls no half-destroyed window. EditorProc holds a pointer
// to this object and is taken off while the editor still lives; destroying the table's window
// destroys the editor with it, as its child.
GridWindow::~GridWindow() {
  grid_.SetPeer(nullptr);
  RemoveWindowSubclass(editor_, EditorProc, 0);
  DestroyWindow(hwnd_);
}

// --- What the grid tells ---

void GridWindow::ControlChanged() {
  SyncWindow(hwnd_, grid_, tips_);
  // An editor open when the grid loses goEditing would go on accepting text.
  if (editing_ && !grid_.HasOption(goEditing)) CloseEditor();
  ShowEditorIfAlways();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void GridWindow::CellChanged(int col, int row) {
  if (editing_ && col == editCol_ && row == editRow_) {
    const std::wstring text = Wide(grid_.Cell(col, row));
    // Text the editor already shows is not set again: that would throw the caret back while
    // someone types.
    if (WindowText(editor_) != text) SetEditorText(text);
  }
  const RECT cell = CellRect(col, row);
  InvalidateRect(hwnd_, &cell, FALSE);
  // A screen reader speaks the new text of a cell in view.
  if (const long child = ChildOf(col, row))
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, child);
}

// The columns come first, because the scrolling and cursor code below index colStarts_ by the new
// column count. An editor whose cell is gone closes, any other takes its cell's new text. ScrollTo
// is given the old position just to have it clamped to the new shape.
void GridWindow::ShapeChanged() {
  MeasureColumns();
  if (editing_) {
    if (editCol_ >= grid_.ColCount() || editRow_ >= grid_.RowCount())
      CloseEditor();
    else
      SetEditorText(Wide(grid_.Cell(editCol_, editRow_)));
  }
  // The inner max keeps the anchor at 0 in a table without columns, where ColCount() - 1 is -1.
  anchorCol_ = std::min(anchorCol_, std::max(grid_.ColCount() - 1, 0));
  anchorRow_ = std::min(anchorRow_, std::max(grid_.RowCount() - 1, 0));
  ScrollTo(topRow_, leftX_);
  CursorChanged();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// The column's number does not matter: each start is a running sum, so a new width moves all
// columns after it.
void GridWindow::ColWidthChanged(int) {
  MeasureColumns();
  UpdateScrollBars();
  PlaceEditor();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void GridWindow::CursorChanged() {
  // While MoveCursor extends a range the anchor stays put; any other move, the program's own
  // included, takes it along and so ends the range.
  if (!extending_) {
    anchorCol_ = grid_.Col();
    anchorRow_ = grid_.Row();
  }
  EnsureVisible(grid_.Col(), grid_.Row());
  // The editor follows the cursor, as if it had closed and opened again on the new cell. One with
  // the keyboard focus moves over keeping it: a screen reader hears one focus change, the editor's
  // on its new cell, not the table's and the editor's twice over.
  const bool moved = editing_ && (editCol_ != grid_.Col() || editRow_ != grid_.Row());
  // The focus is read before the editor is touched, since closing it could change the answer.
  const bool editorFocused = moved && GetFocus() == editor_;
  if (editorFocused) {
    OpenEditor();
  } else if (moved) {
    CloseEditor();
    ShowEditorIfAlways();
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
  // A screen reader follows the cell cursor.
  if (editorFocused) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, editor_, OBJID_CLIENT, CHILDID_SELF);
  } else if (const long child = FocusedChild(); child && HasFocus() && GetFocus() != editor_) {
    NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd_, OBJID_CLIENT, child);
    NotifyWinEvent(EVENT_OBJECT_SELECTION, hwnd_, OBJID_CLIENT, child);
  }
}

// Screen readers say an alert's name when it is raised, wherever the focus is.
void GridWindow::Announce(const std::string& text) {
  // The text is stored before the event goes out, so that a reader asking at once gets the new
  // one.
  alert_ = Wide(text);
  NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd_, OBJID_ALERT, CHILDID_SELF);
}

// Font, row height and columns are measured for the new DPI before ApplyLayout, because a change
// of size sends WM_SIZE, which scrolls by those measures.
void GridWindow::DpiChanged() {
  MeasureRows();
  MeasureColumns();
  ApplyLayout(hwnd_, grid_);
  ScrollTo(topRow_, leftX_);
  PlaceEditor();
}

// --- Geometry ---

int GridWindow::TextIndent() const {
  return Scaled(kTextIndent, DpiOf(hwnd_));
}

// Needs the editor to exist, as it gets the same font as the cells. A row is the font's line
// height plus 4 design pixels: a line of 15 gives rows of 19 at 96 DPI.
void GridWindow::MeasureRows() {
  font_ = DesignFont(grid_.layout.font, DpiOf(hwnd_));
  SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // The number column is 18 pixels wide: the editor's text starts where the cell's does.
  SendMessageW(editor_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
               MAKELONG(TextIndent() - 1, 0));
  const int lineHeight = AskWithFont(hwnd_, font_, [](HDC dc) {
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    return static_cast<int>(metrics.tmHeight);
  });
  rowHeight_ = lineHeight + Scaled(4, DpiOf(hwnd_));
}

// Fills colStarts_ with the left edge of each column before scrolling, plus one last entry for the
// total width: widths of 18, 100 and 60 at 96 DPI give 0, 18, 118, 178. Without columns the single
// 0 remains, so back() is valid.
void GridWindow::MeasureColumns() {
  const UINT dpi = DpiOf(hwnd_);
  colStarts_.assign(static_cast<size_t>(grid_.ColCount()) + 1, 0);
  for (int col = 0; col < grid_.ColCount(); ++col)
    colStarts_[col + 1] = colStarts_[col] + Scaled(grid_.ColWidth(col), dpi);
  // A window laid out smaller than its screen gets the screen's wider scroll bar: the last
  // column gives up the difference, so the columns fill the room they fill in the design.
  const int wider = GetSystemMetricsForDpi(SM_CXVSCROLL, ScreenDpiOf(hwnd_)) -
                    GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
  // The last column shrinks to nothing at most, never below its own start: CellAt and Visible
  // search colStarts_ by bisection and need it ascending.
  if (grid_.ColCount() > 0 && wider > 0)
    colStarts_.back() = std::max(colStarts_.back() - wider, colStarts_[grid_.ColCount() - 1]);
}

// In client coordinates, and outside the client area for a cell scrolled away. With topRow_ 5 and
// rows of 19, row 7 spans 38 to 57. The column must be below the measured count, as the entry
// after it is read too.
RECT GridWindow::CellRect(int col, int row) const {
  const int left = colStarts_[col] - leftX_;
  const int top = (row - topRow_) * rowHeight_;
  return {left, top, colStarts_[col + 1] - leftX_, top + rowHeight_};
}

// Finds the first start beyond the point and steps back one: with starts 0, 18, 118, 178 a point
// at 18 finds 118 and so lies in column 1. A point right of the last column yields ColCount() and
// fails. col and row may be written even when the answer is false.
bool GridWindow::CellAt(POINT at, int& col, int& row) const {
  // A captured mouse can report points outside the window; dividing a small negative y would round
  // to 0 and hit the top row.
  if (at.x < 0 || at.y < 0) return false;
  row = topRow_ + at.y / rowHeight_;
  const auto right = std::upper_bound(colStarts_.begin(), colStarts_.end(), at.x + leftX_);
  col = static_cast<int>(right - colStarts_.begin()) - 1;
  return row < grid_.RowCount() && col >= 0 && col < grid_.ColCount();
}

// Counts whole rows only, unlike Visible(). At least 1, so that Page Up and Page Down still move
// in a window lower than a row.
int GridWindow::VisibleRows() const {
  RECT area;
  GetClientRect(hwnd_, &area);
  return std::max(1, static_cast<int>(area.bottom) / rowHeight_);
}

// The range's end is inclusive, hence the - 1: 30 rows with 5 in view give 0 to 29 and a last
// position of 25, the same limit as in ScrollTo. A bar that appears or vanishes changes the client
// area, which can lead back here through WM_SIZE.
void GridWindow::UpdateScrollBars() {
  RECT area;
  GetClientRect(hwnd_, &area);
  SCROLLINFO vertical = {sizeof vertical,
                         SIF_RANGE | SIF_PAGE | SIF_POS,
                         0,
                         std::max(grid_.RowCount() - 1, 0),
                         static_cast<UINT>(VisibleRows()),
                         topRow_,
                         0};
  SetScrollInfo(hwnd_, SB_VERT, &vertical, TRUE);
  SCROLLINFO horizontal = {sizeof horizontal,
                           SIF_RANGE | SIF_PAGE | SIF_POS,
                           0,
                           std::max(colStarts_.back() - 1, 0),
                           static_cast<UINT>(area.right),
                           leftX_,
                           0};
  SetScrollInfo(hwnd_, SB_HORZ, &horizontal, TRUE);
}

// Callers may pass any position, as it is clamped here: with 30 rows and 5 in view, 28 becomes 25.
// The max with 0 holds a table smaller than its window at the top left and keeps the upper bound
// from falling below the lower.
void GridWindow::ScrollTo(int topRow, int leftX) {
  RECT area;
  GetClientRect(hwnd_, &area);
  topRow_ = std::clamp(topRow, 0, std::max(grid_.RowCount() - VisibleRows(), 0));
  leftX_ = std::clamp(leftX, 0, std::max(colStarts_.back() - static_cast<int>(area.right), 0));
  UpdateScrollBars();
  PlaceEditor();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// Scrolls no further than needed: a row below the view becomes the last whole one. A cursor
// outside an empty table is ignored, since colStarts_ has no entry for it.
void GridWindow::EnsureVisible(int col, int row) {
  if (col >= grid_.ColCount() || row >= grid_.RowCount()) return;
  RECT area;
  GetClientRect(hwnd_, &area);
  int top = topRow_, left = leftX_;
  if (row < top) top = row;
  if (row >= top + VisibleRows()) top = row - VisibleRows() + 1;
  if (colStarts_[col] < left) left = colStarts_[col];
  // Brings the right edge into view, unless that would hide the left one. In a window 100 wide, a
  // column from 118 to 178 scrolls to 78; one from 18 to 218 scrolls to 18 and shows its
  // beginning.
  if (colStarts_[col + 1] > left + area.right)
    left = std::min(colStarts_[col], colStarts_[col + 1] - static_cast<int>(area.right));
  if (top != topRow_ || left != leftX_) ScrollTo(top, left);
}

// --- What is in view ---

GridWindow::VisibleCells GridWindow::Visible() const {
  RECT area;
  GetClientRect(hwnd_, &area);
  VisibleCells cells{};
  cells.firstCol =
      std::max(0, static_cast<int>(std::upper_bound(colStarts_.begin(), colStarts_.end(), leftX_) -
                                   colStarts_.begin()) -
                      1);
  int lastCol = cells.firstCol;
  while (lastCol < grid_.ColCount() && colStarts_[lastCol] - leftX_ < area.right) ++lastCol;
  cells.cols = lastCol - cells.firstCol;
  cells.firstRow = topRow_;
  cells.rows = std::max(
      0, std::min(grid_.RowCount(), topRow_ + CeilRows(area.bottom, rowHeight_)) - topRow_);
  return cells;
}

// Numbers the cells in view row by row from 1, with 0 for a cell out of view. With 3 columns in
// view from column 0 and row 5 on top, column 1 of row 7 is 2 * 3 + 1 + 1 = 8.
long GridWindow::ChildOf(int col, int row) const {
  const VisibleCells cells = Visible();
  if (col < cells.firstCol || col >= cells.firstCol + cells.cols || row < cells.firstRow ||
      row >= cells.firstRow + cells.rows)
    return 0;
  return static_cast<long>(row - cells.firstRow) * cells.cols + (col - cells.firstCol) + 1;
}

std::wstring GridWindow::AccessibleDescription() const {
  return Wide(grid_.layout.accessibleDescription);
}

long GridWindow::AccessibleChildCount() const {
  const VisibleCells cells = Visible();
  return static_cast<long>(cells.cols) * cells.rows;
}

// Reverses ChildOf: child 8 of 3 columns gives 7 % 3 = column 1 and 7 / 3 = 2 rows below the top
// one. The child must lie between 1 and AccessibleChildCount().
std::wstring GridWindow::ChildName(long child) const {
  const VisibleCells cells = Visible();
  const int at = static_cast<int>(child - 1);
  return Wide(
      grid_.DisplayText(cells.firstCol + at % cells.cols, cells.firstRow + at / cells.cols));
}

long GridWindow::ChildState(long child) const {
  long state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
  if (child == FocusedChild()) {
    state |= STATE_SYSTEM_SELECTED;
    if (HasFocus()) state |= STATE_SYSTEM_FOCUSED;
  }
  return state;
}

RECT GridWindow::ChildRect(long child) const {
  const VisibleCells cells = Visible();
  const int at = static_cast<int>(child - 1);
  return CellRect(cells.firstCol + at % cells.cols, cells.firstRow + at / cells.cols);
}

long GridWindow::FocusedChild() const {
  return ChildOf(grid_.Col(), grid_.Row());
}

// --- Painting ---

bool GridWindow::HasFocus() const {
  const HWND focus = GetFocus();
  // The check for a null focus matters before the editor is created, when editor_ may be null as
  // well.
  return focus == hwnd_ || (focus && focus == editor_);
}

// A range runs between anchor and cursor, whichever comes first: anchor row 6 and cursor row 3
// select rows 3 to 6. With goRowSelect the columns do not count; without goRangeSelect neither
// does the anchor.
bool GridWindow::Selected(int col, int row) const {
  if (grid_.HasOption(goRowSelect)) {
    if (!grid_.HasOption(goRangeSelect)) return row == grid_.Row();
    return row >= std::min(anchorRow_, grid_.Row()) && row <= std::max(anchorRow_, grid_.Row());
  }
  if (grid_.HasOption(goRangeSelect))
    return col >= std::min(anchorCol_, grid_.Col()) && col <= std::max(anchorCol_, grid_.Col()) &&
           row >= std::min(anchorRow_, grid_.Row()) && row <= std::max(anchorRow_, grid_.Row());
  return col == grid_.Col() && row == grid_.Row();
}

// Into a bitmap first, so that scrolling and typing do not flicker.
void GridWindow::Paint() {
  PAINTSTRUCT paint;
  HDC target = BeginPaint(hwnd_, &paint);
  RECT area;
  GetClientRect(hwnd_, &area);
  HDC dc = CreateCompatibleDC(target);
  // Made to match the target: a new memory DC holds a monochrome bitmap, and one matching that
  // would lose the colours.
  HBITMAP canvas =
      CreateCompatibleBitmap(target, std::max<int>(area.right, 1), std::max<int>(area.bottom, 1));
  HGDIOBJ oldCanvas = SelectObject(dc, canvas);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  HPEN pen = CreatePen(PS_SOLID, 1, kLineColour);
  HGDIOBJ oldPen = SelectObject(dc, pen);

  const VisibleCells visible = Visible();
  const bool focused = HasFocus();
  for (int row = visible.firstRow; row < visible.firstRow + visible.rows; ++row) {
    for (int col = visible.firstCol; col < visible.firstCol + visible.cols; ++col) {
      RECT cell = CellRect(col, row);
      const bool selected = Selected(col, row);
      if (selected)
        FillRect(dc, &cell, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      RECT text = {cell.left + TextIndent(), cell.top, cell.right - 1, cell.bottom - 1};
      const std::wstring content = Wide(grid_.DisplayText(col, row));
      DrawTextW(dc, content.c_str(), static_cast<int>(content.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
      // Draws the right and bottom lines only, as the neighbours supply the others. LineTo leaves
      // out its end point, so going to left - 1 still paints the pixel at left.
      MoveToEx(dc, cell.right - 1, cell.top, nullptr);
      LineTo(dc, cell.right - 1, cell.bottom - 1);
      LineTo(dc, cell.left - 1, cell.bottom - 1);
      if (focused && col == grid_.Col() && row == grid_.Row()) {
        RECT focus = {cell.left, cell.top, cell.right - 1, cell.bottom - 1};
        DrawFocusRect(dc, &focus);
      }
      grid_.CellDrawn(col, row);
    }
  }
  BitBlt(target, 0, 0, area.right, area.bottom, dc, 0, 0, SRCCOPY);
  // The old objects go back in before the deletes, because GDI does not free an object still
  // selected into a DC. font_ is kept for the next paint.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(dc);
  EndPaint(hwnd_, &paint);
}

// --- Input ---

void GridWindow::MoveCursor(int col, int row, bool extend) {
  col = std::clamp(col, 0, std::max(grid_.ColCount() - 1, 0));
  row = std::clamp(row, 0, std::max(grid_.RowCount() - 1, 0));
  extending_ = extend && grid_.HasOption(goRangeSelect);
  grid_.UserMoveCursor(col, row);
  extending_ = false;
  // Done here as well, so that a plain click on the cursor's own cell drops a range even if the
  // grid reports no move.
  if (!extend) {
    anchorCol_ = grid_.Col();
    anchorRow_ = grid_.Row();
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// Returns true for a key it handles even if the cursor is already at the edge, so the key goes no
// further.
bool GridWindow::Navigate(WORD key, bool shift) {
  const int col = grid_.Col(), row = grid_.Row();
  const int page = VisibleRows();
  switch (key) {
    case VK_LEFT:
      MoveCursor(col - 1, row, shift);
      return true;
    case VK_RIGHT:
      MoveCursor(col + 1, row, shift);
      return true;
    case VK_UP:
      MoveCursor(col, row - 1, shift);
      return true;
    case VK_DOWN:
      MoveCursor(col, row + 1, shift);
      return true;
    case VK_PRIOR:
      MoveCursor(col, row - page, shift);
      return true;
    case VK_NEXT:
      MoveCursor(col, row + page, shift);
      return true;
    case VK_HOME:
      MoveCursor(0, GetKeyState(VK_CONTROL) < 0 ? 0 : row, shift);
      return true;
    case VK_END:
      MoveCursor(grid_.ColCount() - 1, GetKeyState(VK_CONTROL) < 0 ? grid_.RowCount() - 1 : row,
                 shift);
      return true;
    case VK_TAB: {
      if (!grid_.HasOption(goTabs)) return false;
      // Cell after cell, row after row; the first and the last cell keep the cursor.
      const int cells = grid_.ColCount() * grid_.RowCount();
      // Counts the cells through: in 3 columns, Tab on column 2 of row 1 gives 1 * 3 + 2 + 1 = 6,
      // which is column 0 of row 2. Shift means backwards here, so no range is extended. In an
      // empty table the check fails before the division by the column count.
      const int at = row * grid_.ColCount() + col + (shift ? -1 : 1);
      if (at >= 0 && at < cells) MoveCursor(at % grid_.ColCount(), at / grid_.ColCount(), false);
      return true;
    }
    default:
      return false;
  }
}

LRESULT GridWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Paint covers the whole client area, so erasing first would only flicker.
      return 1;
    case WM_SIZE:
      ScrollTo(topRow_, leftX_);
      return 0;
    case WM_GETDLGCODE:
      // Tab is claimed only with goTabs; otherwise the dialog handling keeps it for moving to the
      // next control.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (grid_.HasOption(goTabs) ? DLGC_WANTTAB : 0);
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_GETOBJECT:
      if (const LRESULT answer = AnswerGetObject(hwnd_, wParam, lParam)) return answer;
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_SETFOCUS:
      InvalidateRect(hwnd_, nullptr, FALSE);
      ShowEditorIfAlways();
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case kEditEnded:
      grid_.UserEndEdit();
      return 0;
    case WM_COMMAND:
      // EN_CHANGE also arrives when the program fills the editor; applying_ keeps that from coming
      // back as typing.
      if (reinterpret_cast<HWND>(lParam) == editor_ && HIWORD(wParam) == EN_CHANGE && !applying_ &&
          editing_)
        grid_.UserEditCell(editCol_, editRow_, Utf8(WindowText(editor_)));
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      HandleKey(message, wParam, lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
      HandleMouse(message, wParam, lParam);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      HandleScrollBar(message == WM_VSCROLL, LOWORD(wParam));
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void GridWindow::HandleKey(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      // The grid's own key handler comes first and can use up a key, so that it neither moves the
      // cursor nor opens the editor.
      if (grid_.UserKeyDown(static_cast<uint16_t>(wParam))) return;
      if (Navigate(static_cast<WORD>(wParam), ShiftHeld())) return;
      if (wParam == VK_F2) OpenEditor();
      return;
    case WM_KEYUP:
      grid_.UserKeyUp(static_cast<uint16_t>(wParam));
      return;
    default:  // WM_CHAR
      // A typed character starts an edit with it in place of the cell's text.
      if (wParam >= 0x20 && wParam != 0x7F && grid_.HasOption(goEditing)) {
        OpenEditor();
        // Whether the editor really opened is checked again here; if not, the character is
        // dropped.
        if (editing_) SendMessageW(editor_, WM_CHAR, wParam, lParam);  // replaces the selection
      }
      return;
  }
}

void GridWindow::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // Signed, because a captured mouse left of or above the window gives negative positions: -5
  // would otherwise read as 65531.
  const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  int col, row;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd_);
      SetCapture(hwnd_);  // the release comes here even when an editor opened under the mouse
      dragging_ = true;
      if (message == WM_LBUTTONDOWN)
        grid_.UserMouseDown();
      else
        grid_.UserDblClick();
      if (CellAt(at, col, row)) MoveCursor(col, row, (wParam & MK_SHIFT) != 0);
      if (message == WM_LBUTTONDBLCLK) {
        // Ends the drag before the editor opens, so that a twitch of the mouse extends no range
        // and the release does not count as a second UserMouseUp.
        dragging_ = false;
        OpenEditor();
      }
      return;
    case WM_MOUSEMOVE:
      // CellAt has to come before the comparison, as it fills in col and row. Moves within the
      // cursor's cell do nothing.
      if (dragging_ && (wParam & MK_LBUTTON) && CellAt(at, col, row) &&
          (col != grid_.Col() || row != grid_.Row()))
        MoveCursor(col, row, true);
      return;
    case WM_LBUTTONUP:
      ReleaseCapture();
      if (dragging_) {
        dragging_ = false;
        grid_.UserMouseUp();
        ShowEditorIfAlways();
      }
      return;
    default:  // WM_MOUSEWHEEL
      // One notch is WHEEL_DELTA and scrolls 3 rows; turning towards the user is negative, so two
      // notches give -2 * 3 and move the view down by 6.
      ScrollTo(topRow_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3, leftX_);
      return;
  }
}

void GridWindow::HandleScrollBar(bool vertical, WORD request) {
  SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(hwnd_, vertical ? SB_VERT : SB_HORZ, &info);
  // Positions are rows in the vertical bar and pixels in the horizontal one, so a line is 1 row or
  // 20 pixels. The left and right requests have the same values as up and down and share their
  // cases.
  const int line = vertical ? 1 : 20, page = static_cast<int>(info.nPage);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= line;
      break;
    case SB_LINEDOWN:
      position += line;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // Taken from the scroll info, as the message itself carries only 16 bits of the position.
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      // This is past the last reachable position; ScrollTo clamps it.
      position = info.nMax;
      break;
    default:
      break;
  }
  if (vertical)
    ScrollTo(position, leftX_);
  else
    ScrollTo(topRow_, position);
}
