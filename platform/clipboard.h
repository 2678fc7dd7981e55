#pragma once
// What the program puts on the clipboard: a table as plain text, a row a line and its cells
// tab-separated, which spreadsheets take as cells and documents and mails as lines; and the same
// as an HTML table, which spreadsheets and word processors prefer where they find one.
#include <string>
#include <string_view>
#include <vector>

struct ClipboardContent {
  std::string text, html;
  bool operator==(const ClipboardContent&) const = default;
};

// Each cell stays on its line: a tab or line break in one becomes a blank. No rows, no content.
ClipboardContent ClipboardTable(const std::vector<std::vector<std::string>>& rows);

// Whether a pasted text belongs into the one cell being edited rather than into its table: it has
// no tab and no line break.
bool IsOneCellText(std::string_view text);

// The HTML as the Windows clipboard's "HTML Format" carries it: a header giving the byte offsets
// of the document and of the fragment in it, then the document.
std::string WindowsHtmlFormat(const std::string& fragment);
