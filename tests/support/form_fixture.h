#pragma once
// A freshly created main window with the random source seeded with 1, headless, on recording
// services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/unit1.h"
#include "draw/random_source.h"
#include "recording_automation.h"
#include "recording_dialogs.h"
#include "recording_services.h"

class FormTest : public testing::Test {
 protected:
  FormTest() { RandomSource().Seed(1); }
  // The spreadsheet application of an export is a unit value, as in the program: it must not
  // outlive the recording server it belongs to.
  ~FormTest() override { ExcelApplication = OleVariant(); }

  // Makes rows 0 to count - 1 present learners named prefix + row; every other row empty.
  void SetPresentLearners(int count, const std::string& prefix = "N") {
    for (int row = 0; row < form.StringGrid1.RowCount(); ++row) {
      form.StringGrid1.SetCell(0, row, row < count ? std::to_string(row + 1) : "");
      form.StringGrid1.SetCell(1, row, row < count ? prefix + std::to_string(row) : "");
    }
  }

  void SetMethod(bool groupCount, const std::string& number) {
    (groupCount ? form.RadioButton2 : form.RadioButton1).SetChecked(true);
    form.Edit1.SetText(number);
  }

  // The filled cells of a result column, from row 0 down.
  std::vector<std::string> ResultColumn(int col) {
    std::vector<std::string> names;
    for (int row = 0; row < form.StringGrid2.RowCount(); ++row)
      if (!form.StringGrid2.Cell(col, row).empty())
        names.push_back(form.StringGrid2.Cell(col, row));
    return names;
  }

  // A name the test puts into the result table.
  struct Name {
    int col, row;
    std::string text;
  };
  // A result table as after a draw, with the given names, and its output buttons enabled.
  void ShowResult(const std::vector<Name>& names) {
    form.StringGrid2.Clean();
    form.Button3.Click();
    for (const Name& n : names) form.StringGrid2.SetCell(n.col, n.row, n.text);
    form.StringGrid2.SetVisible(true);
    for (TButton* output : {&form.Button5, &form.Button6, &form.Button7}) output->SetEnabled(true);
  }

  // A key pressed and released in a table.
  static void Keystroke(TStringGrid& grid, uint16_t key) {
    grid.UserKeyDown(key);
    grid.UserKeyUp(key);
  }

  bool OutputButtonsEnabled() {
    return form.Button5.Enabled() && form.Button6.Enabled() && form.Button7.Enabled();
  }

  RecordingDialogs dialogs;
  RecordingClock clock;
  RecordingShell shell;
  RecordingEditor editor;
  RecordingAutomation automation;
  TForm1 form{{.clock = &clock, .shell = &shell, .editor = &editor, .automation = &automation}};
};
