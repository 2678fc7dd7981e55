/*
 * Checks the text and delivery of error reports, the conversion of text to integers, and tasks
 * posted during a blocking call. RecordingDialogs takes the place of the toolkit: it collects the
 * reports and gives the prepared answer, so each test that delivers or waits creates one first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/application.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "recording_dialogs.h"

TEST(ErrorReport, TextAppendsFullStopOnlyWhenMissing) {
  const std::string tail =
      "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";
  EXPECT_EQ(FormatErrorReport("Division by zero"), "Division by zero." + tail);
  EXPECT_EQ(FormatErrorReport("Ends with a stop."), "Ends with a stop." + tail);
  // An empty message gets no full stop: the report is the tail alone.
  EXPECT_EQ(FormatErrorReport(""), tail);
}

TEST(ErrorReport, DeliverShowsErrorAndGoesOn) {
  RecordingDialogs dialogs;
  bool after = false;
  // The column comes first, then the row.
  Application().Deliver([] { throw EGridRange(3, 40); });
  Application().Deliver([&] { after = true; });
  ASSERT_EQ(dialogs.errorReports.size(), 1u);
  EXPECT_EQ(dialogs.captions[0], "Riegenlos");
  EXPECT_EQ(dialogs.errorReports[0], FormatErrorReport("Index Out of range Cell[Col=3 Row=40]"));
  EXPECT_TRUE(after);
}

TEST(ErrorReportDeathTest, CancelEndsProgramWithExitCodeZero) {
  // The threadsafe style runs the test program anew for the child instead of going on from a bare
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        RecordingDialogs dialogs;
        dialogs.answer = ApplicationPeer::Answer::Cancel;
        Application().Deliver([] { throw std::runtime_error("boom"); });
        std::_Exit(3);  // not reached when Cancel ends the program
      },
      testing::ExitedWithCode(0), "");
}

TEST(StrToInt, ConvertsDecimalThirtyTwoBitNumbers) {
  EXPECT_EQ(StrToInt("3"), 3);
  EXPECT_EQ(StrToInt("007"), 7);
  EXPECT_EQ(StrToInt("2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 doesn't fit an int before the minus is applied.
  EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(StrToInt("+5"), 5);
  for (const char* bad :
       {"", "abc", "2147483648", "12a", " 3", "-", "+-1", "99999999999999999999"}) {
    try {
      StrToInt(bad);
      // Reached only when no exception came, so a silent conversion fails the test too.
      ADD_FAILURE() << "converted: " << bad;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("\"") + bad + "\" is an invalid integer");
    }
  }
}

// A task the program posted while it waited runs once the wait is over, also when the call it
// waited in failed.
TEST(ApplicationWait, ATaskPostedDuringAFailedWaitRunsAfterIt) {
  RecordingDialogs toolkit;
  bool posted = false;
  toolkit.whileKeptAlive = [&] { Application().DeliverPosted([&] { posted = true; }); };
  EXPECT_THROW(Application().RunBlocking([] {
    Application().KeepAlive();
    throw ERiegenlos("the editor failed");
  }),
               ERiegenlos);
  EXPECT_TRUE(posted);
}
