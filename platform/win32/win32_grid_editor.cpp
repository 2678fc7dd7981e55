// The cell editor of a table: a system edit control over the current cell, opened with the
// cell's text or a typed character; the table's keys reach the grid before the editor has them.
#include "platform/win32/win32_grid.h"

#include <commctrl.h>

#include <string>

#include "platform/windows/wide.h"

void GridWindow::SetEditorText(const std::wstring& text) {
  applying_ = true;
  SetWindowTextW(editor_, text.c_str());
  applying_ = false;
}

void GridWindow::PlaceEditor() {
  if (!editing_) return;
  const RECT cell = CellRect(editCol_, editRow_);
  MoveWindow(editor_, cell.left + 1, cell.top + 1, cell.right - cell.left - 2,
             cell.bottom - cell.top - 2, TRUE);
}

void GridWindow::OpenEditor() {
  if (!grid_.HasOption(goEditing) || grid_.RowCount() == 0 || grid_.ColCount() == 0) return;
  editCol_ = grid_.Col();
  editRow_ = grid_.Row();
  editing_ = true;
  // Placed first: an edit control scrolls its text for the width it has when the selection is
  // set, and never back when it grows.
  PlaceEditor();
  const std::wstring text = Wide(grid_.Cell(editCol_, editRow_));
  SetEditorText(text);
  // All of it selected with the caret at its start, so that the start of a long name shows.
  SendMessageW(editor_, EM_SETSEL, text.size(), 0);
  SendMessageW(editor_, EM_SCROLLCARET, 0, 0);
  ShowWindow(editor_, SW_SHOW);
  SetFocus(editor_);
}

void GridWindow::CloseEditor() {
  if (!editing_) return;
  editing_ = false;
  const bool hadFocus = GetFocus() == editor_;
  ShowWindow(editor_, SW_HIDE);
  if (hadFocus) SetFocus(hwnd_);
  PostMessageW(hwnd_, kEditEnded, 0, 0);
}

// goAlwaysShowEditor: the current cell's editor is open whenever the table has the focus.
void GridWindow::ShowEditorIfAlways() {
  if (!grid_.HasOption(goAlwaysShowEditor) || !grid_.HasOption(goEditing)) return;
  if (editing_ || !HasFocus() || dragging_) return;
  OpenEditor();
}

LRESULT CALLBACK GridWindow::EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR data) {
  const std::optional<LRESULT> result =
      reinterpret_cast<GridWindow*>(data)->HandleEditor(message, wParam, lParam);
  return result ? *result : DefSubclassProc(hwnd, message, wParam, lParam);
}

// The table's key handlers see a key before the editor does. Returns nothing for what the edit
// control handles itself.
std::optional<LRESULT> GridWindow::HandleEditor(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL |
             (grid_.HasOption(goTabs) ? DLGC_WANTTAB : 0);
    // The table's menu, not the edit control's: the class list's editor is open whenever the list
    // has the focus, and its menu would hide the table's. Passed up to the window that shows it.
    case WM_CONTEXTMENU:
      return DefWindowProcW(editor_, message, wParam, lParam);
    case WM_KEYDOWN:
      if (grid_.UserKeyDown(static_cast<uint16_t>(wParam))) return 0;
      return HandleEditorKey(static_cast<WORD>(wParam));
    case WM_KEYUP:
      grid_.UserKeyUp(static_cast<uint16_t>(wParam));
      return std::nullopt;
    case WM_CHAR:
      // Tab, Enter and Esc were keys of the table, not text.
      if (wParam == '\t' || wParam == '\r' || wParam == 27) return 0;
      return std::nullopt;
    case WM_KILLFOCUS:
      // Whatever takes the focus ends the edit; the cell has every change already. The window
      // is told once the focus has moved: keeping the edit may show a message.
      editing_ = false;
      ShowWindow(editor_, SW_HIDE);
      InvalidateRect(hwnd_, nullptr, FALSE);
      PostMessageW(hwnd_, kEditEnded, 0, 0);
      return std::nullopt;
    case WM_SETFOCUS:
      // A window coming back to the front gives the focus back to where it was: a closed
      // editor passes it on to its table.
      if (!editing_) {
        SetFocus(hwnd_);
        return 0;
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// A key the table's key handler left: the keys that leave the cell end the edit and move the
// cursor. Returns nothing for what the edit control handles itself.
std::optional<LRESULT> GridWindow::HandleEditorKey(WORD key) {
  switch (key) {
    case VK_RETURN:
      // The editor follows the cursor to the next (previous) row's cell.
      if (grid_.UserEditorEnter(ShiftHeld())) return 0;
      [[fallthrough]];
    case VK_ESCAPE:
      // Enter in the last row and Esc end an edit, not the editor: a new one opens on the
      // same cell.
      CloseEditor();
      ShowEditorIfAlways();
      return 0;
    case VK_TAB:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      Navigate(key, ShiftHeld() && key == VK_TAB);
      ShowEditorIfAlways();
      return 0;
    case VK_LEFT:
    case VK_RIGHT: {
      // At the edge of the text, or with all of it selected, to the neighbouring cell.
      if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0) return std::nullopt;
      DWORD start = 0, end = 0;
      SendMessageW(editor_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
      const auto arrow = key == VK_LEFT ? TStringGrid::Arrow::Left : TStringGrid::Arrow::Right;
      if (!grid_.UserEditorArrow(arrow, static_cast<int>(start), static_cast<int>(end),
                                 GetWindowTextLengthW(editor_)))
        return std::nullopt;
      ShowEditorIfAlways();
      return 0;
    }
    case VK_HOME:
    case VK_END:
      // Within the text they are the editor's; with Ctrl they go to the table's corners.
      if (GetKeyState(VK_CONTROL) >= 0) return std::nullopt;
      Navigate(key, false);
      ShowEditorIfAlways();
      return 0;
    default:
      return std::nullopt;
  }
}
