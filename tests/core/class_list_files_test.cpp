/*
 * Drives the form through its menu, keystrokes and command-line arguments, and checks the files
 * written, the tables and the colour that marks unsaved changes. The file dialogs take their
 * answers from dialogs.fileAnswers, which a test must fill before the click; without an answer the
 * dialog counts as cancelled. Tests on ClassListFilesTest find the form ready, while those on
 * CommandLineTest build it themselves, because the arguments are read during construction. The
 * last test needs no form: it checks which folder the dialogs start in.
 */
#include <gtest/gtest.h>

#include "class_list/class_list.h"
#include "form_fixture.h"
#include "platform/system.h"
#include "temp_dir.h"

using ClassListFilesTest = FormTest;

namespace {
// Lines(50, 69, "N") gives 20 lines, from "50,N50" to "69,N69", each ended by a carriage return
// and a line feed.
std::string Lines(int from, int to, const std::string& name = "") {
  std::string text;
  for (int i = from; i <= to; ++i)
    text += std::to_string(i) + "," + name + std::to_string(i) + "\r\n";
  return text;
}
}  // namespace

TEST_F(ClassListFilesTest, SavingTheDesignedListGives34Lines) {
  TempDir dir;
  // Marks the list as changed, so that the colour checked after saving shows the marker was reset.
  Keystroke(form.StringGrid1, 'A');
  dialogs.fileAnswers = {dir / "klasse.liste"};
  form.MenuItem4.UserClick();
  // Only the first row has a name as designed. The other 33 are written all the same, as a number
  // and a comma with nothing after it.
  std::string expected = "1,Name1\r\n";
  for (int i = 2; i <= 34; ++i) expected += std::to_string(i) + ",\r\n";
  EXPECT_EQ(ReadFile(dir / "klasse.liste"), expected);
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  ASSERT_EQ(dialogs.dialogFolders.size(), 1u);
  EXPECT_EQ(dialogs.dialogFolders[0], ProgramFolder());
  EXPECT_EQ(dialogs.dialogFolders[0].back(), std::filesystem::path::preferred_separator);
  EXPECT_EQ(form.SaveDialog1.filter, "Gruppe|*.liste");
  EXPECT_TRUE(form.SaveDialog1.overwritePrompt);
}

TEST_F(ClassListFilesTest, CancelledSaveWritesNothingButResetsMarker) {
  Keystroke(form.StringGrid1, 'A');
  form.MenuItem4.UserClick();  // no answer queued: cancel
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  EXPECT_TRUE(dialogs.errorReports.empty());
}

TEST_F(ClassListFilesTest, FailedSaveKeepsTheRedFrame) {
  TempDir dir;
  // The folder in between doesn't exist, so creating the file fails whatever rights the test runs
  // with.
  const std::string path = dir / "missing-folder/klasse.liste";
  Keystroke(form.StringGrid1, 'A');
  dialogs.fileAnswers = {path};
  form.MenuItem4.UserClick();
  ASSERT_EQ(dialogs.errorReports.size(), 1u);
  EXPECT_EQ(dialogs.errorReports[0], FormatErrorReport("Unable to create file \"" + path + "\""));
  // Unlike a cancelled save, a failed one leaves the list marked as unsaved.
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
}

TEST_F(ClassListFilesTest, OpeningSets34RowsRenumbersAndShowsTheList) {
  TempDir dir;
  struct Case {
    std::string bytes;
    int lastNamedRow;  // -1: none
  };
  // lastNamedRow counts from 0. In the third case N1 lands in row 0, the blank line takes no row,
  // N2 lands in row 1 and N3 to N5 in rows 2 to 4, so the last named row is 4.
  const Case cases[] = {
      {Lines(101, 140, "N"), 33},                     // 40 lines: the first 34
      {Lines(1, 20, "N"), 19},                        // 20 lines: 14 empty rows follow
      {"x,N1\r\n\r\n,N2\r\n" + Lines(3, 5, "N"), 4},  // blank line skipped, numbers ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 20));
    WriteFile(dir / "k.liste", c.bytes);
    form.Button1.Click();  // a result on show, outputs enabled, slideshow stopped
    Keystroke(form.StringGrid1, 'A');
    dialogs.fileAnswers = {dir / "k.liste"};
    form.MenuItem3.UserClick();
    EXPECT_EQ(form.StringGrid1.RowCount(), 34);
    EXPECT_EQ(form.StringGrid1.ColCount(), 2);
    for (int row = 0; row < 34; ++row) {
      // The numbers come from the row, not from the file: 101 to 134 turn into 1 to 34.
      EXPECT_EQ(form.StringGrid1.Cell(0, row), std::to_string(row + 1));
      // Compares both ways: rows up to the last named one must have a name, and the rows after it
      // must be empty.
      EXPECT_EQ(form.StringGrid1.Cell(1, row).empty(), row > c.lastNamedRow) << row;
    }
    EXPECT_EQ(form.Panel1.Color(), kSavedColour);
    EXPECT_EQ(form.StringGrid1.Hint(), kAbsenceHint);
    EXPECT_FALSE(form.StringGrid2.Visible());
    EXPECT_TRUE(form.Timer1.Enabled());
    EXPECT_FALSE(form.Button5.Enabled() || form.Button6.Enabled() || form.Button7.Enabled());
  }
  EXPECT_TRUE(dialogs.errorReports.empty());
}

TEST_F(ClassListFilesTest, CancelledOpenKeepsNamesButResetsTheView) {
  form.StringGrid1.SetCell(1, 5, "Anna");
  // An empty number is what marks a learner as absent; the cancelled open must put the 6 back.
  form.StringGrid1.SetCell(0, 5, "");  // absent
  // Four rows fewer than designed, so that the check for 34 rows below shows they were restored.
  form.StringGrid1.SetRowCount(30);
  form.Button1.Click();
  form.MenuItem3.UserClick();  // cancelled
  EXPECT_EQ(form.StringGrid1.Cell(1, 5), "Anna");
  EXPECT_EQ(form.StringGrid1.Cell(0, 5), "6");
  EXPECT_EQ(form.StringGrid1.RowCount(), 34);
  EXPECT_EQ(form.StringGrid1.Cell(0, 33), "34");
  EXPECT_FALSE(form.StringGrid2.Visible());
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_FALSE(form.Button5.Enabled());
  EXPECT_EQ(form.StringGrid1.Hint(), kAbsenceHint);
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
}

TEST_F(ClassListFilesTest, FailedOpenChangesOnlyTheMarker) {
  TempDir dir;
  // The draw shows the result and enables its buttons, and both must survive the failed open.
  form.Button1.Click();
  Keystroke(form.StringGrid1, 'A');
  dialogs.fileAnswers = {dir / "missing.liste"};
  form.MenuItem3.UserClick();
  ASSERT_EQ(dialogs.errorReports.size(), 1u);
  EXPECT_EQ(dialogs.errorReports[0],
            FormatErrorReport("Unable to open file \"" + (dir / "missing.liste") + "\""));
  // Here the marker is reset although the open failed, whereas a failed save keeps it.
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Name1");
  EXPECT_TRUE(form.StringGrid2.Visible());
  EXPECT_TRUE(form.Button5.Enabled());
  EXPECT_EQ(form.StringGrid1.Hint(), kDesignHint);
}

TEST_F(ClassListFilesTest, OneColumnFileThenAnlegenGivesTwoColumnsAgain) {
  TempDir dir;
  WriteFile(dir / "names.liste", "Anna\r\nBen\r\n");
  dialogs.fileAnswers = {dir / "names.liste"};
  form.MenuItem3.UserClick();
  EXPECT_EQ(form.StringGrid1.ColCount(), 1);
  // Without a comma each line has one field, so the table gets a single column, and the numbering
  // writes over it: row 1 shows "2", not "Ben".
  EXPECT_EQ(form.StringGrid1.Cell(0, 1), "2");
  // Drawing a cell of a table without a name column must not raise an error, which the check of
  // errorReports below would show.
  form.StringGrid1.CellDrawn(0, 0);
  form.Button1.Click();
  EXPECT_TRUE(dialogs.errorReports.empty()) << "no name column: no learner, no error";
  form.MenuItem2.UserClick();
  EXPECT_EQ(form.StringGrid1.ColCount(), 2);
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Name1");
  EXPECT_EQ(form.StringGrid1.ColWidth(1), 55);
}

// The command line: a window created with arguments.
class CommandLineTest : public testing::Test {
 protected:
  TempDir dir;
  RecordingDialogs dialogs;
};

TEST_F(CommandLineTest, LoadsTheFirstArgumentKeepingItsRowCount) {
  WriteFile(dir / "short.liste", Lines(50, 69, "N"));  // 20 lines
  // Only the first argument is loaded. The second names a file that doesn't exist, so trying to
  // open it would give an error report.
  Application().SetArguments({dir / "short.liste", dir / "ignored.liste"});
  TForm1 form;
  EXPECT_TRUE(dialogs.errorReports.empty());
  // Opening the same 20 lines from the menu would fill the table up to 34 rows.
  EXPECT_EQ(form.StringGrid1.RowCount(), 20);
  EXPECT_EQ(form.StringGrid1.Cell(0, 19), "20");
  // Row 19 holds the twentieth line, 50 + 19 = 69, while its number is counted anew as 20.
  EXPECT_EQ(form.StringGrid1.Cell(1, 19), "N69");
  EXPECT_EQ(form.StringGrid1.Hint(), kAbsenceHint);
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  EXPECT_TRUE(form.Timer1.Enabled());

  form.RadioButton2.SetChecked(true);
  form.Edit1.SetText("1");
  form.Button1.Click();  // the missing rows are absent
  EXPECT_TRUE(dialogs.errorReports.empty());
  int placed = 0;
  // Column 0 holds the caption, so the count starts at 1. Each filled cell adds 1, and row 0 alone
  // must hold all 20 learners.
  for (int col = 1; col < 35; ++col) placed += !form.StringGrid2.Cell(col, 0).empty();
  EXPECT_EQ(placed, 20);
}

TEST_F(CommandLineTest, MissingFileIsReportedOnceAndTheWindowOpensAsDesigned) {
  const std::string path = dir / "missing.liste";
  Application().SetArguments({path});
  TForm1 form;
  ASSERT_EQ(dialogs.errorReports.size(), 1u);
  EXPECT_EQ(dialogs.errorReports[0], FormatErrorReport("Unable to open file \"" + path + "\""));
  EXPECT_EQ(form.StringGrid1.RowCount(), 34);
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Name1");
  EXPECT_EQ(form.StringGrid1.Hint(), kDesignHint);
  EXPECT_TRUE(form.Timer1.Enabled());
}

// The dialogs start in the teacher's documents folder for an installed program, known by the
// marks its package or installer leaves; a build or a portable copy has none.
TEST(DialogFolder, AnInstalledProgramIsKnownByItsInstallersMarks) {
  namespace fs = std::filesystem;
  constexpr char kSeparator = fs::path::preferred_separator;
  TempDir prefix;
  // Creates bin as well. A test for mere existence would take this folder for the installer's
  // mark.
  fs::create_directories(PathFromUtf8(prefix / "bin/Uninstall.exe"));
  fs::create_directories(PathFromUtf8(prefix / "share/riegenlos"));
  // The / binds tighter than the +, so the separator goes to the end of the joined path.
  const std::string bin = prefix / "bin" + kSeparator;
  WriteFile(prefix / "bin/riegenlos.html", "<html></html>");
  EXPECT_FALSE(InstalledProgram(bin)) << "the page beside the program, a folder no uninstaller";
  WriteFile(prefix / "share/riegenlos/riegenlos.html", "<html></html>");
  EXPECT_TRUE(InstalledProgram(bin)) << "the Debian package's layout";

  TempDir windows;
  WriteFile(windows / "Uninstall.exe", "MZ");
  const std::string windowsFolder = Utf8FromPath(windows.Path()) + kSeparator;
  EXPECT_TRUE(InstalledProgram(windowsFolder)) << "the Windows installer's layout";
  TempDir programFiles;
  WriteFile(programFiles / "installiert.txt", "Riegenlos ist hier installiert.");
  const std::string msiFolder = Utf8FromPath(programFiles.Path()) + kSeparator;
  EXPECT_TRUE(InstalledProgram(msiFolder)) << "the Windows package's layout";

  // Both installed folders are writable here: the marks alone send the dialogs to the documents.
  struct TeachersDocuments : UserFolders {
    // A fixed name, so that the results below can't be mistaken for a real folder and don't depend
    // on the user's profile.
    std::string Documents() override { return "Dokumente/"; }
  } documents;
  EXPECT_EQ(ListsFolder(bin, &documents), "Dokumente/");
  EXPECT_EQ(ListsFolder(windowsFolder, &documents), "Dokumente/");
  EXPECT_EQ(ListsFolder(msiFolder, &documents), "Dokumente/");
  // The marks lie deeper in this folder, under bin and share, not where a program started from
  // here would have them.
  const std::string portable = Utf8FromPath(prefix.Path()) + kSeparator;
  EXPECT_EQ(ListsFolder(portable, &documents), portable) << "a copy in a folder of its own";
  // bin counts as installed, yet without folders to ask the program's own folder is the answer.
  EXPECT_EQ(ListsFolder(bin, nullptr), bin) << "no documents folder to ask";
}
