// Strg+V into the class list, Strg+C out of both tables, and a file dropped on the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "class_list/class_list.h"
#include "class_list/pasted_text.h"
#include "form_fixture.h"
#include "platform/clipboard.h"
#include "temp_dir.h"

namespace {

using Learners = std::vector<PastedLearner>;

TEST(PastedText, WhatEachTextGives) {
  struct Case {
    const char* what;
    // Raw bytes, which need not be UTF-8. A lone \xFC is no valid UTF-8, so that text is read as
    // Windows-1252 and gives "ü"; the overlong pair \xC0\xAF is refused as UTF-8 in the same way
    // and gives "À¯".
    std::string text;
    // The number comes first and is empty if the line has none; then the name, its cells joined by
    // single blanks.
    Learners learners;
  };
  // A first cell from 1 to 34 becomes the number if a name follows it, without leading zeros: "07"
  // gives "7". Any other first cell belongs to the name, so "35" stays in front of "Anna" and a
  // CSV heading is read as a learner. The byte order mark has a literal of its own because the A
  // of "Anna" is a hexadecimal digit and would be drawn into \xBF.
  const Case cases[] = {
      {"a column copied from Calc", "Anna\nBen\nCem\n", {{"", "Anna"}, {"", "Ben"}, {"", "Cem"}}},
      {"Excel rows with a number column, CR LF",
       "12\tMüller\tAnna\r\n3\tBecker\tBen\r\n",
       {{"12", "Müller Anna"}, {"3", "Becker Ben"}}},
      {"a quoted cell with a line break, and doubled quotes",
       "\"Anna\nMaria\"\tSchmidt\r\n\"Ben \"\"B.\"\"\"\tOtt",
       {{"", "Anna Maria Schmidt"}, {"", "Ben \"B.\" Ott"}}},
      {"quoted CR LF is one blank", "\"Anna\r\nMaria\"", {{"", "Anna Maria"}}},
      {"empty and blank lines", "\n\nAnna\r\n\t \r\n\nBen\n\n", {{"", "Anna"}, {"", "Ben"}}},
      {"lone CRs end lines", "Anna\rBen", {{"", "Anna"}, {"", "Ben"}}},
      {"a byte order mark",
       "\xEF\xBB\xBF"
       "Anna\n",
       {{"", "Anna"}}},
      {"a German CSV file",
       "Nr;Name;Vorname\n1;Müller;Anna\n",
       {{"", "Nr Name Vorname"}, {"1", "Müller Anna"}}},
      {"a .liste's text", "1,Anna\r\n2,Ben\r\n", {{"1", "Anna"}, {"2", "Ben"}}},
      {"a tab wins over ; and ,", "A;B\tC,D", {{"", "A;B C,D"}}},
      {"numbers outside 1 to 34 are names",
       "35\tAnna\n0\tBen\n-3\tCem",
       {{"", "35 Anna"}, {"", "0 Ben"}, {"", "-3 Cem"}}},
      {"leading zeros", "07\tAnna", {{"7", "Anna"}}},
      {"a number without a name is the name", "12\n12\t\t\n", {{"", "12"}, {"", "12"}}},
      {"empty cells between", "\tAnna\t\t Ben \t", {{"", "Anna Ben"}}},
      {"a quote inside a bare cell", "Ben \"B\" Ott", {{"", "Ben \"B\" Ott"}}},
      {"control characters are blanks", "An\x01na\x7F", {{"", "An na"}}},
      {"Windows-1252 from Excel", "M\xFCller;\x84Zo\xEB\x93\r\n", {{"", "Müller „Zoë“"}}},
      {"an overlong form is no UTF-8", "\xC0\xAF", {{"", "À¯"}}},
      {"nothing", "\r\n \n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LearnersFromText(c.text), c.learners);
  }
}

TEST(ClipboardTable, TextAndHtml) {
  // The tab inside "Cem\tD" must become a blank, or pasting the text would split that cell in two.
  const ClipboardContent content =
      ClipboardTable({{"Gruppe 1:", "Anna", "B&<n>"}, {"Gruppe 2:", "Cem\tD\"x\""}});
  EXPECT_EQ(content.text, "Gruppe 1:\tAnna\tB&<n>\nGruppe 2:\tCem D\"x\"\n");
  EXPECT_EQ(content.html,
            "<table>\n<tr><td>Gruppe 1:</td><td>Anna</td><td>B&amp;&lt;n&gt;</td></tr>\n"
            "<tr><td>Gruppe 2:</td><td>Cem D&quot;x&quot;</td></tr>\n</table>\n");
  // An empty table gives empty content, without even a bare pair of table tags in the HTML.
  EXPECT_EQ(ClipboardTable({}), ClipboardContent());
}

// The header's offsets count bytes: 105 of header, 34 before the fragment and after it.
TEST(ClipboardTable, WindowsHtmlFormat) {
  // The fragment starts at 105 + 34 = 139. It is 9 bytes long, since "ü" takes two, and so ends at
  // 148; the 34 bytes behind it lead to 182. Ten digits for each offset keep the header at 105
  // bytes whatever the values are.
  EXPECT_EQ(WindowsHtmlFormat("<b>ü</b>"),
            "Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000182\r\n"
            "StartFragment:0000000139\r\nEndFragment:0000000148\r\n"
            "<html><body>\r\n<!--StartFragment--><b>ü</b><!--EndFragment-->\r\n</body></html>");
}

class ClipboardTest : public FormTest {
 protected:
  // Strg+V or Strg+C with the focus in a table, its cell editor open or not.
  bool Chord(char key, TStringGrid& grid, bool editorOpen = false, bool selection = false) {
    // The result tells who handles the key: true if the form took it, false if it is left to the
    // table or its open editor.
    return form.UserShortCut(
        static_cast<uint16_t>(key), ssCtrl,
        {.grid = &grid, .editorOpen = editorOpen, .editorHasSelection = selection});
  }
  // Number and name of one row of the class list. Rows count from 0, so a row numbered in sequence
  // shows its index plus one.
  std::vector<std::string> Row(int row) {
    return {form.StringGrid1.Cell(0, row), form.StringGrid1.Cell(1, row)};
  }
  using Cells = std::vector<std::string>;
};

TEST_F(ClipboardTest, StrgVFillsTheListFromTheCursorsRowAsOneStep) {
  SetPresentLearners(5);
  // Set by hand, so that the unsaved colour checked below can come from nothing but the paste.
  form.Panel1.SetColor(kSavedColour);
  form.StringGrid1.SetRow(2);
  // Anna comes without a number and gets that of her row, 3. Ben brings his own, which replaces
  // the 4 of row 3. Two lines are more than one cell, so the form takes the paste although the
  // editor is open.
  dialogs.clipboard.text = "Anna\n12\tBen\n";
  EXPECT_TRUE(Chord('V', form.StringGrid1, true));
  EXPECT_EQ(Row(1), (Cells{"2", "N1"}));
  EXPECT_EQ(Row(2), (Cells{"3", "Anna"})) << "numbered by its row: present";
  EXPECT_EQ(Row(3), (Cells{"12", "Ben"}));
  EXPECT_EQ(Row(4), (Cells{"5", "N4"}));
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
  EXPECT_TRUE(dialogs.messages.empty());

  // A single undo must bring back both pasted rows.
  form.UserUndo();
  EXPECT_EQ(Row(2), (Cells{"3", "N2"}));
  EXPECT_EQ(Row(3), (Cells{"4", "N3"}));
}

// A text for one cell is the cell editor's own paste; the menu's "Einfügen" takes it as a learner.
TEST_F(ClipboardTest, ATextForOneCellGoesToTheOpenEditor) {
  dialogs.clipboard.text = "Anna Maria";
  form.StringGrid1.SetRow(3);
  // The form declines and leaves the list as it was, for the editor inserts the text itself. With
  // the editor closed, the same text goes into the cursor's row.
  EXPECT_FALSE(Chord('V', form.StringGrid1, true));
  EXPECT_EQ(Row(3), (Cells{"4", ""}));
  EXPECT_TRUE(Chord('V', form.StringGrid1, false));
  EXPECT_EQ(Row(3), (Cells{"4", "Anna Maria"}));
  EXPECT_FALSE(Chord('V', form.StringGrid2)) << "the result takes no paste";
}

TEST_F(ClipboardTest, FortyLinesFillTheRowsLeftAndSaySo) {
  std::string forty;
  for (int i = 1; i <= 40; ++i) forty += "L" + std::to_string(i) + "\n";
  dialogs.clipboard.text = forty;
  // Rows 30 to 33 are left, four places for 40 lines, hence 36 in the message. From row 0 all 34
  // places are used and 6 lines remain.
  form.StringGrid1.SetRow(30);
  Chord('V', form.StringGrid1);
  EXPECT_EQ(Row(30), (Cells{"31", "L1"}));
  EXPECT_EQ(Row(33), (Cells{"34", "L4"}));
  EXPECT_EQ(form.StringGrid1.RowCount(), 34);
  EXPECT_EQ(dialogs.messages,
            (Cells{"Die Klassenliste hat 34 Plätze: 36 Zeilen passten nicht mehr hinein."}));

  // Messages pile up in the recorder, so the first one is cleared before the second paste is
  // checked.
  dialogs.messages.clear();
  form.StringGrid1.SetRow(0);
  Chord('V', form.StringGrid1);
  EXPECT_EQ(Row(0), (Cells{"1", "L1"}));
  EXPECT_EQ(Row(33), (Cells{"34", "L34"}));
  EXPECT_EQ(dialogs.messages,
            (Cells{"Die Klassenliste hat 34 Plätze: 6 Zeilen passten nicht mehr hinein."}));
}

// A whole spreadsheet column of 5 MB: the list takes its 34 rows and says how many were left.
TEST_F(ClipboardTest, AFiveMegabyteClipboardFillsTheListOnce) {
  std::string text;
  // Starting at 100,000 keeps each number at six digits and each line at 16 bytes, 5,600,000 bytes
  // in all. Row 33 takes the 34th line, number 100033, and 350,000 - 34 = 349,966 lines are left
  // over.
  for (int i = 0; i < 350'000; ++i) text += "Lernende" + std::to_string(100'000 + i) + "\r\n";
  ASSERT_GT(text.size(), 5'000'000u);
  dialogs.clipboard.text = text;
  Chord('V', form.StringGrid1);
  EXPECT_EQ(Row(33), (Cells{"34", "Lernende100033"}));
  EXPECT_EQ(dialogs.messages, (Cells{"Die Klassenliste hat 34 Plätze: 349966 Zeilen passten nicht "
                                     "mehr hinein."}));
}

// A list opened from a file without commas has one column and may have few rows.
TEST_F(ClipboardTest, AListOfOneColumnGetsItsNamesColumnBack) {
  // One column and two rows. Pasting two names from row 1 needs a second column for the names and
  // a third row.
  form.StringGrid1.Assign(1, 2, {"Anna", "Ben"});
  form.StringGrid1.SetRow(1);
  dialogs.clipboard.text = "Cem\nDora\n";
  Chord('V', form.StringGrid1);
  // Row reads column 1, so the test stops here if the list still has one column.
  ASSERT_EQ(form.StringGrid1.ColCount(), 2);
  EXPECT_EQ(form.StringGrid1.RowCount(), 3);
  EXPECT_EQ(Row(1), (Cells{"2", "Cem"}));
  EXPECT_EQ(Row(2), (Cells{"3", "Dora"}));
  EXPECT_EQ(form.StringGrid1.ColWidth(1), 55);
}

TEST_F(ClipboardTest, StrgCCopiesTheGroupsOrThePresentLearners) {
  // Each entry is column, row and name, with column 0 left to the caption. The copy ends each line
  // at its last name and leaves out groups without names.
  ShowResult({{1, 0, "Anna"}, {2, 0, "Ben"}, {1, 1, "Cem"}, {3, 2, "Dora"}});
  EXPECT_TRUE(Chord('C', form.StringGrid2));
  EXPECT_EQ(dialogs.clipboard.text, "Gruppe 1:\tAnna\tBen\nGruppe 2:\tCem\nGruppe 3:\tDora\n");
  EXPECT_EQ(dialogs.clipboard.html,
            "<table>\n<tr><td>Gruppe 1:</td><td>Anna</td><td>Ben</td></tr>\n"
            "<tr><td>Gruppe 2:</td><td>Cem</td></tr>\n<tr><td>Gruppe 3:</td><td>Dora</td></tr>\n"
            "</table>\n");

  SetPresentLearners(3);
  // A learner without a number counts as absent. The copy skips that row and keeps the others'
  // numbers, so 3 follows 1.
  form.StringGrid1.SetCell(0, 1, "");  // absent
  EXPECT_TRUE(Chord('C', form.StringGrid1, true));
  EXPECT_EQ(dialogs.clipboard.text, "1\tN0\n3\tN2\n");

  // Emptied first, so that the text copied above cannot be taken for the result of the next chord.
  dialogs.clipboard = {};
  EXPECT_FALSE(Chord('C', form.StringGrid1, true, true)) << "a selection is the editor's to copy";
  EXPECT_EQ(dialogs.clipboard, ClipboardContent());
}

TEST_F(ClipboardTest, AfterTheOrderDrawStrgCCopiesTheOrder) {
  SetPresentLearners(3);
  form.Button4.Click();
  Chord('C', form.StringGrid2);
  const std::string& text = dialogs.clipboard.text;
  EXPECT_TRUE(text.starts_with("Reihenfolge:\t")) << text;
  // The names may stand in any order, so each is looked for by itself, with the tab before it
  // showing that it begins a cell.
  for (const char* name : {"\tN0", "\tN1", "\tN2"}) EXPECT_NE(text.find(name), std::string::npos);
  // One line break means the whole order is a single row.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST_F(ClipboardTest, TheTablesContextMenus) {
  const auto captions = [&](TStringGrid& grid) {
    Cells names;
    for (const MenuCommand& command : form.TableMenu(grid)) names.push_back(command.caption);
    return names;
  };
  EXPECT_EQ(captions(form.StringGrid1),
            (Cells{"Kopieren (Strg+C)", "Einfügen (Strg+V)", "Regeln … (Strg+R)"}));
  EXPECT_EQ(captions(form.StringGrid2), (Cells{"Kopieren (Strg+C)", "Tafelansicht (F11)"}));
  dialogs.clipboard.text = "Zoë";
  // The commands are picked by position, as listed above: 1 is "Einfügen", 0 is "Kopieren".
  form.TableMenu(form.StringGrid1).at(1).run();
  EXPECT_EQ(Row(0), (Cells{"1", "Zoë"}));
  form.TableMenu(form.StringGrid1).at(0).run();
  // The pasted name replaced the designed "Name1" in row 0, so the list has one learner to copy.
  EXPECT_EQ(dialogs.clipboard.text, "1\tZoë\n");
}

TEST_F(ClipboardTest, ADroppedListeOpensAsOeffnenOpensIt) {
  TempDir dir;
  // Both lines carry the number 9, which shows that the numbers in the file are replaced by those
  // of the rows.
  WriteFile(dir / "7b.liste", "9,Anna\r\n9,Ben\r\n");
  SetPresentLearners(3);
  form.UserDropFile(dir / "7b.liste");
  EXPECT_EQ(Row(0), (Cells{"1", "Anna"})) << "numbered anew";
  EXPECT_EQ(Row(1), (Cells{"2", "Ben"}));
  // The list is filled up to its 34 rows although the file has two lines.
  EXPECT_EQ(Row(33), (Cells{"34", ""}));
  EXPECT_EQ(form.Panel1.Color(), kSavedColour);
  form.UserUndo();
  EXPECT_EQ(Row(0), (Cells{"1", "N0"}));

  // The ending .liste sends even a missing file down the path of opening, so it ends in an error
  // report, and the list stays as it was.
  form.UserDropFile(dir / "fehlt.liste");
  ASSERT_EQ(dialogs.errorReports.size(), 1u) << "the error of \"öffnen\"";
  EXPECT_NE(dialogs.errorReports[0].find("fehlt.liste"), std::string::npos);
  EXPECT_EQ(Row(0), (Cells{"1", "N0"}));
}

TEST_F(ClipboardTest, ADroppedCsvOrTxtIsANewListOfItsLines) {
  TempDir dir;
  // The ending is in capitals and the text in Windows-1252; both must be accepted.
  WriteFile(dir / "Klasse.CSV", "M\xFCller;Anna\r\nBecker;Ben\r\n");
  SetPresentLearners(5);
  form.Panel1.SetColor(kSavedColour);
  form.UserDropFile(dir / "Klasse.CSV");
  EXPECT_EQ(Row(0), (Cells{"1", "Müller Anna"}));
  EXPECT_EQ(Row(1), (Cells{"2", "Becker Ben"}));
  EXPECT_EQ(Row(2), (Cells{"3", ""})) << "the rest as \"anlegen\" leaves it";
  // Names read from a CSV file count as unsaved, whereas an opened .liste leaves the saved colour.
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
  form.UserUndo();
  EXPECT_EQ(Row(2), (Cells{"3", "N2"})) << "one step";
  // After one undo no step is left, so the drop made exactly one.
  EXPECT_EQ(form.history.Steps(), 0u);

  WriteFile(dir / "namen.txt", "Zoë\n");
  form.UserDropFile(dir / "namen.txt");
  EXPECT_EQ(Row(0), (Cells{"1", "Zoë"}));
}

TEST_F(ClipboardTest, AnyOtherDropIsToldAndChangesNothing) {
  TempDir dir;
  // Three refusals with a message each: an ending the list does not read, a file that does not
  // exist, and a text file with nothing but a blank line.
  WriteFile(dir / "Brief.pdf", "%PDF");
  WriteFile(dir / "leer.txt", "\r\n");
  SetPresentLearners(2);
  form.UserDropFile(dir / "Brief.pdf");
  form.UserDropFile(dir / "fehlt.csv");
  form.UserDropFile(dir / "leer.txt");
  EXPECT_EQ(dialogs.messages,
            (Cells{"»Brief.pdf« ist keine Klassenliste. Riegenlos öffnet .liste-Dateien und liest "
                   "Namen aus .csv- und .txt-Dateien.",
                   "»fehlt.csv« lässt sich nicht lesen.", "In »leer.txt« steht kein Name."}));
  EXPECT_EQ(Row(0), (Cells{"1", "N0"}));
  // A refused drop must not leave an undo step that would undo nothing.
  EXPECT_EQ(form.history.Steps(), 0u);
}

}  // namespace
