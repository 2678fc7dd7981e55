#pragma once
// Learners from a text the teacher pastes or drops: cells copied from a spreadsheet (rows of
// tab-separated cells, perhaps quoted), the lines of a text or a mail, a CSV file's rows (";" or
// ","). One learner per line that holds anything.
#include <string>
#include <string_view>
#include <vector>

struct PastedLearner {
  std::string number;  // "1" to "34" when the line gave one, else empty
  std::string name;
  bool operator==(const PastedLearner&) const = default;
};

// A line's cells are trimmed of blanks; a line break or other control character inside a quoted
// cell becomes a blank. A line whose first cell is a whole number from 1 to 34 and whose other
// cells hold a name gives that number, its other cells joined with a blank the name; any other
// line's cells joined so give the name. The cells are split at tabs when the text has one outside
// quotes, else at ";", else at ",", else not at all. A leading byte order mark is dropped; a text
// that is no UTF-8 is read as Windows-1252 (a CSV file that Excel saved on a German Windows).
std::vector<PastedLearner> LearnersFromText(std::string_view text);
