/*
 * Builds clipboard content from table rows, as tab-separated text and as an HTML table side by
 * side. ClipboardTable cleans each cell once for both forms and escapes it for the HTML one only.
 * WindowsHtmlFormat wraps an HTML fragment in the header of byte offsets that the Windows
 * clipboard format requires.
 */
#include "platform/clipboard.h"

namespace {

// A tab or line break inside a cell would read as a cell or row boundary. Each such character
// becomes its own blank, so CR LF leaves two.
std::string OnOneLine(std::string cell) {
  for (char& c : cell)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return cell;
}

std::string EscapedHtml(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  // A single pass over the source never escapes its own output: "<" gives "&lt;", not "&amp;lt;".
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace

ClipboardContent ClipboardTable(const std::vector<std::vector<std::string>>& rows) {
  if (rows.empty()) return {};
  ClipboardContent content{.text = "", .html = "<table>\n"};
  for (const std::vector<std::string>& row : rows) {
    content.html += "<tr>";
    for (size_t col = 0; col < row.size(); ++col) {
      const std::string cell = OnOneLine(row[col]);
      content.text += (col == 0 ? "" : "\t") + cell;
      content.html += "<td>" + EscapedHtml(cell) + "</td>";
    }
    content.text += "\n";
    content.html += "</tr>\n";
  }
  content.html += "</table>\n";
  return content;
}

bool IsOneCellText(std::string_view text) {
  return text.find_first_of("\t\r\n") == std::string_view::npos;
}

std::string WindowsHtmlFormat(const std::string& fragment) {
  // Each offset has ten digits, so the header's length is known before the offsets are.
  const std::string header =
      "Version:0.9\r\nStartHTML:%\r\nEndHTML:%\r\nStartFragment:%\r\nEndFragment:%\r\n";
  const std::string before = "<html><body>\r\n<!--StartFragment-->";
  const std::string after = "<!--EndFragment-->\r\n</body></html>";
  // The template has 69 bytes and four markers, so the finished header has 69 + 36 = 105, which is
  // also StartHTML.
  const size_t headerSize = header.size() + 4 * 9;  // each "%" becomes ten digits
  // The order must match the markers in the header, as the loop below takes the offsets by turns.
  const size_t offsets[] = {headerSize, headerSize + before.size() + fragment.size() + after.size(),
                            headerSize + before.size(),
                            headerSize + before.size() + fragment.size()};
  std::string text;
  size_t next = 0;
  for (const char c : header) {
    if (c != '%') {
      text += c;
      continue;
    }
    // Zeros fill up to the ten digits counted in headerSize: 105 becomes 0000000105.
    const std::string digits = std::to_string(offsets[next++]);
    text += std::string(10 - digits.size(), '0') + digits;
  }
  return text + before + fragment + after;
}
