// "Export Notepad" and "Drucken": the trim, "Gruppeneinteilung.txt" and the restore around it.
#include <gtest/gtest.h>

#include "export/result_trim.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "temp_dir.h"
#include "text_export_fixture.h"

namespace {
std::string Caption(int row) {
  return "\"Gruppe " + std::to_string(row + 1) + ": \"";
}
}  // namespace

TEST_F(TextExportTest, TheTrimKeepsTheFilledPartAndTheFileShowsIt) {
  // Column 1 full, and a name in column 2 of row 14 or of row 16: rows 0 to 14 decide whether
  // the last column stays.
  const auto fullFirstColumn = [](int row2, const char* text2) {
    std::vector<Name> names;
    for (int row = 0; row < 17; ++row) names.push_back({1, row, "N" + std::to_string(row)});
    names.push_back({2, row2, text2});
    return names;
  };
  const auto fullFirstColumnLines = [](int row2, const char* text2) {
    std::string lines;
    for (int row = 0; row < 17; ++row)
      lines += Caption(row) + ",N" + std::to_string(row) +
               (row2 < 0      ? ""
                : row == row2 ? std::string(",") + text2
                              : ",") +
               "\r\n";
    return lines;
  };
  std::vector<Name> lateNameLost = fullFirstColumn(16, "Spät");
  lateNameLost.pop_back();
  struct Case {
    const char* what;
    std::vector<Name> names, kept;
    std::string bytes;
  };
  const Case cases[] = {
      {"three names in column 1",
       {{1, 0, "Anna"}, {1, 1, "Ben"}, {1, 2, "Cem Can"}},
       {{1, 0, "Anna"}, {1, 1, "Ben"}, {1, 2, "Cem Can"}},
       Caption(0) + ",Anna\r\n" + Caption(1) + ",Ben\r\n" + Caption(2) + ",\"Cem Can\"\r\n"},
      {"a name in column 34 keeps every column",
       {{1, 0, "Anna"}, {1, 1, "Ben"}, {34, 0, "Zoe"}},
       {{1, 0, "Anna"}, {1, 1, "Ben"}, {34, 0, "Zoe"}},
       Caption(0) + ",Anna" + std::string(33, ',') + "Zoe\r\n" + Caption(1) + ",Ben" +
           std::string(33, ',') + "\r\n"},
      {"a name typed into row 14 of the last column", fullFirstColumn(14, "Vierzehn"),
       fullFirstColumn(14, "Vierzehn"), fullFirstColumnLines(14, "Vierzehn")},
      // Only rows 0 to 14 of the last column count: a name in row 16 alone is lost.
      {"a name typed into row 16 of the last column", fullFirstColumn(16, "Spät"), lateNameLost,
       fullFirstColumnLines(-1, "")},
      // The row pass judges a row by column 1 alone, as the help text tells the teacher.
      {"a name beside an empty first name in the last row",
       {{1, 0, "Anna"}, {1, 1, "Ben"}, {2, 2, "Weg"}},
       {{1, 0, "Anna"}, {1, 1, "Ben"}},
       Caption(0) + ",Anna,\r\n" + Caption(1) + ",Ben,\r\n"},
      {"no names at all", {}, {}, Caption(0) + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowResult(c.names);
    form.Button6.UserClick();
    EXPECT_EQ(ExportFile(), c.bytes);
    ExpectRestoredWith(c.kept);
  }
  // A second output trims the restored table: the same file again.
  ShowResult(cases[1].names);
  form.Button6.UserClick();
  form.Button5.UserClick();
  EXPECT_EQ(ExportFile(), cases[1].bytes);
  EXPECT_TRUE(dialogs.errorReports.empty());
}

TEST_F(TextExportTest, ExportNotepadShowsTheFileAndRestoresOnlyOnceTheEditorHasEnded) {
  SetPresentLearners(3);
  SetMethod(true, "3");  // three groups of one: column 1, rows 0 to 2
  form.Button1.Click();
  std::vector<Name> drawn;
  for (int row = 0; row < 3; ++row) drawn.push_back({1, row, form.StringGrid2.Cell(1, row)});
  int rowsWhileShown = 0, colsWhileShown = 0;
  std::string fileWhileShown;
  editor.onShow = [&] {
    rowsWhileShown = form.StringGrid2.RowCount();
    colsWhileShown = form.StringGrid2.ColCount();
    fileWhileShown = ExportFile();
  };
  Application().SetKeyDown(VK_TAB, true);  // held when the editor started, released meanwhile
  form.Button5.UserClick();
  EXPECT_EQ(editor.shown, std::vector<std::string>{"Gruppeneinteilung.txt"});
  EXPECT_EQ(dialogs.inputDiscarded, 1) << "what was typed meanwhile is dropped";
  EXPECT_FALSE(Application().KeyDown(VK_TAB));
  EXPECT_EQ(rowsWhileShown, 3);
  EXPECT_EQ(colsWhileShown, 2);
  EXPECT_EQ(fileWhileShown, Caption(0) + "," + drawn[0].text + "\r\n" + Caption(1) + "," +
                                drawn[1].text + "\r\n" + Caption(2) + "," + drawn[2].text + "\r\n");
  ExpectRestoredWith(drawn);
  EXPECT_TRUE(OutputButtonsEnabled());
  EXPECT_TRUE(dialogs.errorReports.empty());
}

TEST_F(TextExportTest, PrintingComesAfterTheRestore) {
  ShowResult({{1, 0, "Anna"}});
  int rowsWhenPrinted = 0;
  shell.onPrint = [&] { rowsWhenPrinted = form.StringGrid2.RowCount(); };
  form.Button6.UserClick();
  EXPECT_EQ(shell.printed, std::vector<std::string>{"Gruppeneinteilung.txt"});
  EXPECT_EQ(rowsWhenPrinted, 17);
  EXPECT_TRUE(editor.shown.empty());
}

TEST_F(TextExportTest, AnEditorThatCannotStartIsReportedWithTheTableRestored) {
  ShowResult({{1, 0, "Anna"}, {1, 1, "Ben"}});
  editor.onShow = [] {
    throw EExecError(FormatCommandLine("Notepad.exe", {"Gruppeneinteilung.txt"}), 2);
  };
  form.Button5.UserClick();
  ASSERT_EQ(dialogs.errorReports.size(), 1u);
  EXPECT_EQ(dialogs.errorReports[0],
            FormatErrorReport(
                "Failed to execute \"\"Notepad.exe\"  Gruppeneinteilung.txt\", error code: 2"));
  EXPECT_EQ(ExportFile(), Caption(0) + ",Anna\r\n" + Caption(1) + ",Ben\r\n");
  ExpectRestoredWith({{1, 0, "Anna"}, {1, 1, "Ben"}});
  SetPresentLearners(34);
  form.Button1.UserClick();  // the next draw finds the table whole
  EXPECT_EQ(dialogs.errorReports.size(), 1u);
}

TEST(GridEditing, RemovingARowOrColumnMovesTheRestUpOrLeft) {
  TStringGrid grid("G");
  grid.Assign(3, 3, {"a", "b", "c", "d", "e", "f", "g", "h", "i"});
  RemoveGridRow(grid, 0);
  ASSERT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Cell(0, 0), "d");
  EXPECT_EQ(grid.Cell(2, 1), "i");
  RemoveGridColumn(grid, 1);
  ASSERT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(grid.Cell(1, 0), "f");
  EXPECT_EQ(grid.Cell(0, 1), "g");
  grid.SetRowCount(3);
  grid.SetColCount(3);
  EXPECT_EQ(grid.Cell(2, 0), "") << "what was removed does not come back";
  EXPECT_EQ(grid.Cell(0, 2), "");
}

// While the program waits for the text editor, its wait keeps the window alive, and no handler
// runs: a tick and a click given meanwhile are dropped; a task the program posted runs once the
// wait is over.
TEST_F(TextExportTest, NoHandlerRunsWhileTheProgramWaitsForTheEditor) {
  ShowResult({{1, 0, "Anna"}});
  form.Timer1.SetEnabled(true);
  const int pictures = PictureCounter;
  bool posted = false;
  editor.onShow = [&] {
    dialogs.whileKeptAlive = [&] {
      form.Timer1.UserTick();
      form.Button1.UserClick();
      Application().DeliverPosted([&] { posted = true; });
    };
    Application().KeepAlive();
    EXPECT_FALSE(posted);
  };
  form.Button5.UserClick();
  EXPECT_EQ(dialogs.keptAlive, 1);
  EXPECT_EQ(PictureCounter, pictures) << "no tick";
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), "Anna") << "no draw";
  EXPECT_TRUE(posted) << "the posted task, once the wait is over";
  Application().KeepAlive();
  EXPECT_EQ(dialogs.keptAlive, 1) << "nothing to keep alive outside a wait";
}
