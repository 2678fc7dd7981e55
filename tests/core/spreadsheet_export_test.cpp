// "Export Excel": the exact automation calls, the orientation, and what happens without the
// spreadsheet application.
#include <gtest/gtest.h>

#include <algorithm>

#include "export_calls.h"
#include "form_fixture.h"
#include "platform/convert.h"

using SpreadsheetExportTest = FormTest;

// The result is drawn with one setting and exported with another, so an orientation remembered
// from the draw would fail here.
TEST_F(SpreadsheetExportTest, EveryCellIsCopiedOnceInTheOrientationTheSettingsSelectNow) {
  struct Case {
    bool groupCount;
    const char* number;
    bool turned;
  };
  // 5 keeps the table's orientation under both methods; 6 and 4 turn it.
  const Case cases[] = {
      {false, "5", false}, {false, "6", true}, {true, "5", false}, {true, "4", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.groupCount ? "Anzahl Gruppen " : "Gruppenstärke ") + c.number);
    SetMethod(true, "2");
    ShowResult({{1, 0, "Anna"}, {1, 1, "Jörg"}});  // trims to 2 rows by 2 columns
    SetMethod(c.groupCount, c.number);             // changed after the draw: the export follows it
    // The recorder lives through all four cases; without this the calls of earlier exports would
    // be compared too.
    automation.calls.clear();
    form.Button7.UserClick();

    Calls expected = kExportStart;
    const std::string cells[2][2] = {{"Gruppe 1: ", "Anna"}, {"Gruppe 2: ", "Jörg"}};
    for (int r = 0; r < 2; ++r)
      for (int col = 0; col < 2; ++col) {
        // Table indices start at 0, the application's at 1. "Anna" at row 0, column 1 goes to (1,
        // 2), or to (2, 1) when turned. The cells are still visited row by row in both
        // orientations, so turning changes the targets and not the order of the calls.
        const Calls copy = c.turned ? CopyCell(col + 1, r + 1, cells[r][col])
                                    : CopyCell(r + 1, col + 1, cells[r][col]);
        expected.insert(expected.end(), copy.begin(), copy.end());
      }
    EXPECT_EQ(automation.calls, expected);
    EXPECT_EQ(automation.created.back(), "Excel.Application");
    // The trim had cut the table to 2 by 2; the full size and the caption of the last row show
    // that it was undone.
    EXPECT_EQ(form.StringGrid2.RowCount(), 17);
    EXPECT_EQ(form.StringGrid2.ColCount(), 35);
    EXPECT_EQ(form.StringGrid2.Cell(0, 16), "Gruppe 17: ");
  }
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.errorReports.empty());
}

// The form holds one application at a time: the next export replaces it, and closing the window
// releases the last.
TEST_F(SpreadsheetExportTest, EachExportAsksForANewApplicationAndClosingLetsItGo) {
  ShowResult({{1, 0, "Anna"}});
  form.Button7.UserClick();
  form.Button7.UserClick();
  ASSERT_EQ(automation.applications.size(), 2u);
  // The recorder's entries can expire, so they don't keep an application alive themselves.
  EXPECT_TRUE(automation.applications[0].expired()) << "the first is released, not kept";
  EXPECT_FALSE(automation.applications[1].expired());
  EXPECT_EQ(std::count(automation.calls.begin(), automation.calls.end(), "Add method"), 2);
  form.Button2.UserClick();  // "Ende"
  EXPECT_TRUE(form.Closed());
  EXPECT_TRUE(automation.applications[1].expired());
}

// A failed start doesn't end the export at the message: it goes on to its first call, which fails
// when no application is held.
TEST_F(SpreadsheetExportTest, WithoutTheApplicationTheMessageThenInvalidVariantOperation) {
  automation.failCreate = true;
  ShowResult({{1, 0, "Anna"}, {1, 1, "Ben"}});
  form.Button7.UserClick();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Excel konnte nicht gestartet werden !"});
  EXPECT_EQ(dialogs.errorReports,
            std::vector<std::string>{FormatErrorReport("Invalid variant operation")});
  EXPECT_TRUE(automation.calls.empty());
  EXPECT_EQ(form.StringGrid2.RowCount(), 17) << "restored before the report";
  EXPECT_EQ(form.StringGrid2.Cell(1, 1), "Ben");

  // An application of an earlier export in the same run takes the calls instead.
  automation.failCreate = false;
  // This export succeeds and leaves its application with the form. The next start fails and shows
  // the second message, but the calls reach the application still held, so no second error report
  // appears.
  form.Button7.UserClick();
  automation.failCreate = true;
  automation.calls.clear();
  form.Button7.UserClick();
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(automation.calls.front(), "Workbooks method|get");
  EXPECT_EQ(dialogs.errorReports.size(), 1u);
}

TEST_F(SpreadsheetExportTest, AFailureWhileCopyingEndsTheExportWithTheTableRestored) {
  struct Case {
    const char* what;
    // Runs after the result is on show, so that the export is what meets the failure.
    std::function<void()> arrange;
    std::string report;
  };
  const Case cases[] = {
      {"the number field emptied after the draw", [&] { form.Edit1.UserTextChanged(""); },
       "\"\" is an invalid integer"},
      {"a member the application rejects",
       [&] {
         // Nothing in the loop removes this callback, so a case added after this one would have
         // "Cells" rejected as well.
         automation.onCall = [](const std::string& member) {
           if (member == "Cells") throw EUnsupportedMember(member);
         };
       },
       "Method 'Cells' is not supported by automation object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.errorReports.clear();
    // Puts a number back after the case that emptied the field; otherwise the next case would fail
    // on the integer before it reached "Cells".
    form.Edit1.SetText("3");
    ShowResult({{1, 0, "Anna"}, {1, 1, "Ben"}});
    c.arrange();
    form.Button7.UserClick();
    EXPECT_EQ(dialogs.errorReports, std::vector<std::string>{FormatErrorReport(c.report)});
    EXPECT_EQ(form.StringGrid2.RowCount(), 17);
    EXPECT_EQ(form.StringGrid2.ColCount(), 35);
    EXPECT_EQ(form.StringGrid2.Cell(1, 1), "Ben");
  }
}

TEST(AutomationStrings, Utf8AndUtf16TurnIntoEachOther) {
  // Each byte that can't be decoded gives its own U+FFFD: E2 82 gives two, ED A0 80 three. The
  // literal with FF is split because a hex escape would otherwise take the following "b" as
  // another digit.
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u""},
      {"Jörg Müßig", u"Jörg Müßig"},
      {"€ 𝄞", u"€ 𝄞"},  // three bytes, and four as a surrogate pair
      {"a\xFF"
       "b",
       u"a\uFFFD"
       "b"},                                    // an invalid byte
      {"\xE2\x82", u"\uFFFD\uFFFD"},            // a sequence cut short
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate in UTF-8 is no character
  };
  for (const auto& [utf8, utf16] : cases) {
    EXPECT_EQ(Utf16(utf8), utf16) << utf8;
    // Replacement loses the original byte, FF for instance, so such text can't be turned back and
    // is checked one way.
    if (utf16.find(u'\uFFFD') == std::u16string::npos) {
      EXPECT_EQ(Utf8(utf16), utf8);
    }
  }
}
