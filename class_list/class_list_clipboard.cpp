// The class list and the result through the clipboard (Strg+V, Strg+C), and a file dropped on the
// window.
#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "class_list/class_list.h"
#include "class_list/pasted_text.h"
#include "class_list/table_text.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/system.h"

namespace {

std::string FileName(const std::string& path) {
  return Utf8FromPath(PathFromUtf8(path).filename());
}

// ".liste", ".csv", ".txt" whatever their case.
std::string Extension(const std::string& path) {
  std::string extension = Utf8FromPath(PathFromUtf8(path).extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

std::string LinesLeftOver(size_t lines) {
  return "Die Klassenliste hat " + std::to_string(kClassListRows) +
         " Plätze: " + std::to_string(lines) + (lines == 1 ? " Zeile passte" : " Zeilen passten") +
         " nicht mehr hinein.";
}

}  // namespace

void TForm1::StringGrid1Paste(TObject*, const std::string& text) {
  PasteLearners(LearnersFromText(text), StringGrid1.Row());
}

// From firstRow down, a learner a row: its number, or the row's, so that it is present.
void TForm1::PasteLearners(const std::vector<PastedLearner>& learners, int firstRow) {
  if (learners.empty()) return;
  if (StringGrid1.ColCount() < 2) {
    StringGrid1.SetColCount(2);
    SetClassListColumnWidths(StringGrid1);
  }
  const int fitting = std::clamp(kClassListRows - firstRow, 0, static_cast<int>(learners.size()));
  if (StringGrid1.RowCount() < firstRow + fitting) StringGrid1.SetRowCount(firstRow + fitting);
  for (int i = 0; i < fitting; ++i) {
    const int row = firstRow + i;
    const PastedLearner& learner = learners[static_cast<size_t>(i)];
    StringGrid1.SetCell(0, row, learner.number.empty() ? std::to_string(row + 1) : learner.number);
    StringGrid1.SetCell(1, row, learner.name);
  }
  Panel1.SetColor(kUnsavedColour);
  if (const size_t left = learners.size() - static_cast<size_t>(fitting); left > 0)
    Application().ShowMessage(LinesLeftOver(left));
}

ClipboardContent TForm1::StringGrid1Copy(TObject*) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < kClassListRows; ++row)
    if (IsPresentLearner(StringGrid1, row))
      rows.push_back({StringGrid1.Cell(0, row), StringGrid1.Cell(1, row)});
  return ClipboardTable(rows);
}

// A group a row, its caption first ("Gruppe 1:") and its names after it; rows without names stay
// out.
ClipboardContent TForm1::StringGrid2Copy(TObject*) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < StringGrid2.RowCount(); ++row) {
    std::vector<std::string> cells;
    for (int col = 1; col < StringGrid2.ColCount(); ++col)
      if (!StringGrid2.Cell(col, row).empty()) cells.push_back(StringGrid2.Cell(col, row));
    if (cells.empty()) continue;
    std::string caption = StringGrid2.Cell(0, row);
    caption.erase(caption.find_last_not_of(' ') + 1);
    cells.insert(cells.begin(), std::move(caption));
    rows.push_back(std::move(cells));
  }
  return ClipboardTable(rows);
}

// A .liste opens as "öffnen" opens it; the lines of a .csv or .txt file become a new list, as if
// pasted into one that "anlegen" made. Anything else, or a file that cannot be read, changes
// nothing and is told.
void TForm1::FormDropFile(const std::string& path) {
  const std::string extension = Extension(path);
  if (extension == ".liste") {
    history.Record(History::kClassList, [&] { OpenClassList(path); });
  } else if (extension == ".csv" || extension == ".txt") {
    std::vector<PastedLearner> learners;
    try {
      learners = LearnersFromText(ReadRegularFile(path, kMaxTableTextBytes));
    } catch (const std::exception&) {
      Application().ShowMessage("»" + FileName(path) + "« lässt sich nicht lesen.");
      return;
    }
    if (learners.empty()) {
      Application().ShowMessage("In »" + FileName(path) + "« steht kein Name.");
      return;
    }
    history.Record(History::kClassList, [&] {
      MenuItem2Click(nullptr);
      PasteLearners(learners, 0);
    });
  } else {
    Application().ShowMessage("»" + FileName(path) +
                              "« ist keine Klassenliste. Riegenlos öffnet .liste-Dateien und "
                              "liest Namen aus .csv- und .txt-Dateien.");
    return;
  }
  KeepWindowState();
}
