// The window kept across a restart: its file read back as written, anything else read as nothing,
// and the first Strg+Z of a new start bringing back what the last one left.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/unit1.h"
#include "app/window_state.h"
#include "class_list/class_list.h"
#include "draw/rules_store.h"
#include "platform/application.h"
#include "platform/system.h"
#include "recording_dialogs.h"
#include "recording_services.h"
#include "temp_dir.h"

namespace {

WindowSnapshot State(TableSnapshot classList, TableSnapshot result) {
  WindowSnapshot state;
  state.classList = std::move(classList);
  state.result = std::move(result);
  return state;
}

TEST(WindowState, WhatIsWrittenReadsBackAsItWas) {
  WindowSnapshot full =
      State({2,
             3,
             {"1", "Jörg Weiß", "2", "\"Ali\", genannt \"Al\"", "", "Tab\tund Komma,\r\nZeile\n"},
             1,
             2},
            {3, 2, {"Gruppe 1: ", "Zoë", "Ben, Cem", "Gruppe 2: ", "", " Leerzeichen "}, 2, 1});
  full.resultShown = full.outputsEnabled = full.groupCount = true;
  full.number = "15";
  WindowSnapshot empty = State({0, 0, {}, 0, 0}, {35, 17, std::vector<std::string>(595), 0, 0});
  empty.timerEnabled = true;
  const WindowSnapshot oneEmptyColumn = State({1, 2, {"", ""}, 0, 1}, {0, 0, {}, 0, 0});
  for (const WindowSnapshot& state : {full, empty, oneEmptyColumn}) {
    const auto read = ParseWindowState(FormatWindowState(state));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, state);
  }
}

// A list of a million rows, as large as the history holds: kept whole.
TEST(WindowState, AMillionRowListWithinTheHistorysBoundReadsBack) {
  TableSnapshot list{2, 1'000'000, {}, 1, 999'999};
  for (int row = 0; row < list.rows; ++row) {
    list.cells.push_back(std::to_string(row + 1));
    list.cells.push_back("Lernende " + std::to_string(row));
  }
  const WindowSnapshot state =
      State(std::move(list), {35, 17, std::vector<std::string>(595), 0, 0});
  const std::string text = FormatWindowState(state);
  EXPECT_LE(text.size(), kMaxWindowStateBytes);
  const auto read = ParseWindowState(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, state);
}

// Whatever else the file holds reads as nothing: every piece of a whole file cut short, an empty
// file, another version, garbage, and a whole file with more after it.
TEST(WindowState, ATornForeignOrEmptyFileReadsAsNothing) {
  const std::string whole =
      FormatWindowState(State({2, 2, {"1", "Anna", "2", "Ben"}, 1, 0}, {2, 1, {"G: ", "A"}, 0, 0}));
  ASSERT_TRUE(ParseWindowState(whole));
  for (size_t length = 0; length < whole.size(); ++length)
    EXPECT_FALSE(ParseWindowState(whole.substr(0, length))) << "cut after " << length << " bytes";
  std::string otherVersion = whole;
  otherVersion.replace(otherVersion.find(" 1\r\n"), 4, " 2\r\n");
  std::string wrongLength = whole;
  wrongLength.replace(wrongLength.find("\r\n") + 2, 1, "9");
  for (const std::string& text :
       {otherVersion, wrongLength, whole + "x", std::string("1,Anna\r\n2,Ben\r\n"),
        std::string("Riegenlos-Zustand 1\r\n99999999999999999999999\r\n"), std::string(1000, '\0')})
    EXPECT_FALSE(ParseWindowState(text)) << text.substr(0, 40);
}

// Two starts of the program on one state folder, as a teacher's day has them.
class LastSessionTest : public testing::Test {
 protected:
  struct StateFolder : UserFolders {
    explicit StateFolder(std::string folder) : folder(std::move(folder)) {}
    std::string Documents() override { return folder; }
    std::string State() override { return folder; }
    std::string Config() override { return folder; }
    std::string folder;
  };
  // A new start of the program: the window as designed, its FormCreate run.
  TForm1& Start() {
    form.reset();
    form = std::make_unique<TForm1>(
        TServices{.clock = &clock, .editor = &editor, .folders = &folders});
    return *form;
  }
  std::string StateFile() const { return folders.folder + kWindowStateFile; }
  static void TypeClass(TForm1& window) {
    for (const char* name : {"Anna", "Jörg Weiß", "Zoë"})
      window.StringGrid1.UserEditCell(1, window.StringGrid1.Row(), name),
          window.StringGrid1.UserMoveCursor(1, window.StringGrid1.Row() + 1);
  }

  TempDir dir;
  StateFolder folders{Utf8FromPath(dir.Path()) +
                      static_cast<char>(std::filesystem::path::preferred_separator)};
  RecordingDialogs dialogs;
  RecordingClock clock;
  RecordingEditor editor;
  std::unique_ptr<TForm1> form;
};

// Typed names and a draw survive a crash (the window never closed): the new start is as designed,
// its first Strg+Z brings them back with the red frame, Strg+Y the designed start again.
TEST_F(LastSessionTest, AfterACrashTheFirstUndoBringsBackTheWindow) {
  TForm1& first = Start();
  TypeClass(first);
  first.Button1.UserClick();
  first.StringGrid2.UserEditCell(1, 0, "von Hand");
  first.StringGrid2.UserEndEdit();
  const WindowSnapshot left = first.Snapshot(History::kClassList | History::kResult);
  // A crash: the window never closes, only the file written so far is left.
  TForm1& second = Start();
  EXPECT_EQ(second.StringGrid1.Cell(1, 0), "Name1") << "the start as designed";
  EXPECT_FALSE(second.StringGrid2.Visible());
  second.UserUndo();
  EXPECT_EQ(second.Snapshot(History::kClassList | History::kResult), left);
  EXPECT_EQ(second.StringGrid2.Cell(1, 0), "von Hand");
  EXPECT_EQ(second.Panel1.Color(), kUnsavedColour) << "not saved in a file";
  second.UserRedo();
  EXPECT_EQ(second.StringGrid1.Cell(1, 1), "");
  EXPECT_FALSE(second.StringGrid2.Visible());
  EXPECT_TRUE(dialogs.errorReports.empty());
}

// The last session is read once the window shows (the first tick), not while it is built: a
// large file would keep the window from showing. A step taken before that still comes after it.
TEST_F(LastSessionTest, TheLastSessionIsReadOnceTheWindowShows) {
  TypeClass(Start());
  TForm1& second = Start();
  EXPECT_EQ(second.history.Steps(), 0u) << "not read while the window is built";
  auto* reader = dynamic_cast<TTimer*>(second.FindComponent("LastSessionReader"));
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->Enabled());
  reader->UserTick();
  EXPECT_EQ(second.history.Steps(), 1u);
  EXPECT_FALSE(reader->Enabled()) << "read once";

  TForm1& third = Start();
  third.StringGrid1.UserEditCell(1, 5, "Mia");  // typed before the first tick
  third.StringGrid1.UserMoveCursor(1, 6);       // kept: the last session is read first
  third.UserUndo();
  EXPECT_EQ(third.StringGrid1.Cell(1, 5), "");
  EXPECT_EQ(third.StringGrid1.Cell(1, 0), "Name1");
  third.UserUndo();
  EXPECT_EQ(third.StringGrid1.Cell(1, 0), "Anna") << "then the last session";
  EXPECT_EQ(third.StringGrid1.Cell(1, 5), "");
}

// Typing is kept when the edit ends, not at every key: a crash while typing loses the one cell
// being typed and no more.
TEST_F(LastSessionTest, AnEditIsKeptWhenItEndsNotAtEachKey) {
  TForm1& first = Start();
  TStringGrid& list = first.StringGrid1;
  for (const char* typed : {"A", "An", "Ann"}) list.UserEditCell(1, 0, typed);
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(StateFile()))) << "nothing kept per key";
  list.UserMoveCursor(1, 1);  // Enter
  for (const char* typed : {"B", "Be", "Ben"}) list.UserEditCell(1, 1, typed);
  list.UserEndEdit();  // the focus left the list
  list.UserMoveCursor(1, 2);
  list.UserEditCell(1, 2, "Ce");  // and then the crash

  TForm1& second = Start();
  second.UserUndo();
  EXPECT_EQ(second.StringGrid1.Cell(1, 0), "Ann");
  EXPECT_EQ(second.StringGrid1.Cell(1, 1), "Ben");
  EXPECT_EQ(second.StringGrid1.Cell(1, 2), "") << "the cell being typed";
}

// Something at the name of a file the program keeps that it cannot replace (a folder, a FIFO),
// planted after the start (one there at the start is a rules file that cannot be read, kept
// for mending): the teacher is told once per start and file which file and why, the program
// goes on trying, and keeps the file once it can.
TEST_F(LastSessionTest, AFileThatCannotBeKeptIsNamedOnceAndTriedAgain) {
  const std::string rulesFile = folders.folder + kGroupRulesFile;
#ifdef _WIN32
  for (const bool fifo : {false}) {
#else
  for (const bool fifo : {false, true}) {
#endif
    SCOPED_TRACE(fifo ? "FIFO" : "folder");
    dialogs.messages.clear();
    TForm1& window = Start();
    ClassRules partners;  // each draw kept for "Neue Partner"
    partners.newPartners = true;
    window.SetRules(partners);
    for (const std::string& file : {StateFile(), rulesFile}) {
      std::filesystem::remove_all(PathFromUtf8(file));
      if (!fifo) std::filesystem::create_directory(PathFromUtf8(file));
#ifndef _WIN32
      if (fifo) {
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
      }
#endif
    }
    for (int draw = 0; draw < 3; ++draw) window.Button1.UserClick();
    TypeClass(window);
    ASSERT_EQ(dialogs.messages.size(), 2u) << "each file named once";
    std::sort(dialogs.messages.begin(), dialogs.messages.end());  // the window's first
    EXPECT_EQ(dialogs.messages[0].find("Riegenlos kann den Stand des Fensters nicht in »" +
                                       StateFile() + "« sichern: Dort lässt sich keine Datei"),
              0u)
        << dialogs.messages[0];
    EXPECT_EQ(dialogs.messages[1].find("Riegenlos kann die Regeln nicht in »" + rulesFile + "«"),
              0u)
        << dialogs.messages[1];
    for (const std::string& file : {StateFile(), rulesFile})
      std::filesystem::remove_all(PathFromUtf8(file));
    window.Button1.UserClick();
    EXPECT_TRUE(ParseWindowState(ReadRegularFile(StateFile(), kMaxWindowStateBytes)))
        << "tried again";
    EXPECT_TRUE(std::filesystem::is_regular_file(PathFromUtf8(rulesFile)));
    EXPECT_EQ(dialogs.messages.size(), 2u);
  }
  EXPECT_TRUE(dialogs.errorReports.empty());
}

// "Ende" keeps the window as it was, also a number changed after the last step; a start ended
// without a change keeps what the session before it left.
TEST_F(LastSessionTest, EndeKeepsTheWindowAndAnIdleStartKeepsTheOneBefore) {
  TForm1& first = Start();
  TypeClass(first);
  first.RadioButton2.UserClick();
  first.Edit1.SetText("4");
  first.Button2.UserClick();  // "Ende"
  ASSERT_TRUE(first.Closed());
  const std::string kept = ReadRegularFile(StateFile(), kMaxWindowStateBytes);

  Start().Button2.UserClick();
  EXPECT_EQ(ReadRegularFile(StateFile(), kMaxWindowStateBytes), kept) << "an idle start";

  TForm1& third = Start();
  third.UserUndo();
  EXPECT_EQ(third.StringGrid1.Cell(1, 1), "Jörg Weiß");
  EXPECT_TRUE(third.RadioButton2.Checked());
  EXPECT_EQ(third.Edit1.Text(), "4");
}

// A list given on the command line opens as before; Strg+Z takes it back first, then brings
// back the last session.
TEST_F(LastSessionTest, AListGivenAtTheStartIsTakenBackBeforeTheLastSession) {
  TypeClass(Start());
  const std::string list = Utf8FromPath(dir.Path() / "7b.liste");
  std::ofstream(PathFromUtf8(list), std::ios::binary) << "1,Mia\r\n2,Noah\r\n";
  Application().SetArguments({list});
  TForm1& second = Start();
  Application().SetArguments({});
  EXPECT_EQ(second.StringGrid1.Cell(1, 0), "Mia");
  second.UserUndo();
  EXPECT_EQ(second.StringGrid1.Cell(1, 0), "Name1") << "the list given taken back";
  second.UserUndo();
  EXPECT_EQ(second.StringGrid1.Cell(1, 0), "Anna") << "then the last session";
}

// A kept file longer than the program ever writes is not read, however well formed: the bound
// that keeps a start from taking all memory is exactly what a file of the history's size needs.
TEST_F(LastSessionTest, AFileLongerThanTheBoundIsNotRead) {
  TForm1& first = Start();
  TypeClass(first);
  const std::string whole = ReadRegularFile(StateFile(), kMaxWindowStateBytes);
  // Blank lines before the class list, which its reader drops: the same window, a longer file.
  const auto paddedTo = [&whole](size_t bytes) {
    const size_t settingsLength = whole.find("\r\n") + 2;
    const size_t settingsEnd = whole.find("\r\n", settingsLength);
    const size_t listHeader = settingsEnd + 2 + std::stoul(whole.substr(settingsLength));
    const size_t listEnd = whole.find("\r\n", listHeader);
    const size_t listLength = std::stoul(whole.substr(listHeader, listEnd - listHeader));
    const size_t digits = std::to_string(listLength).size();
    size_t blanks = bytes - whole.size();
    blanks -= std::to_string(listLength + blanks).size() - digits;  // the longer length
    std::string padded = whole.substr(0, listHeader) + std::to_string(listLength + blanks) +
                         "\r\n" + std::string(blanks, '\n') + whole.substr(listEnd + 2);
    EXPECT_EQ(padded.size(), bytes);
    return padded;
  };
  for (const size_t bytes : {kMaxWindowStateBytes, kMaxWindowStateBytes + 1}) {
    std::ofstream(PathFromUtf8(StateFile()), std::ios::binary) << paddedTo(bytes);
    TForm1& window = Start();
    window.UserUndo();
    EXPECT_EQ(window.StringGrid1.Cell(1, 0), bytes > kMaxWindowStateBytes ? "Name1" : "Anna")
        << bytes << " bytes";
  }
}

// A file the program cannot read as its own is passed over: the start is as designed, Strg+Z has
// nothing to take back, no message; the next change replaces the file.
TEST_F(LastSessionTest, AnUnreadableFileIsPassedOverAndReplaced) {
  for (const std::string& content : {std::string(), std::string("Riegenlos-Zustand 1\r\n12\r\n1,"),
                                     std::string("\x89PNG\r\n\x1a\n", 8)}) {
    std::ofstream(PathFromUtf8(StateFile()), std::ios::binary) << content;
    TForm1& window = Start();
    window.UserUndo();
    EXPECT_EQ(window.StringGrid1.Cell(1, 0), "Name1");
    EXPECT_EQ(window.Panel1.Color(), kSavedColour);
    EXPECT_TRUE(dialogs.errorReports.empty());
    window.StringGrid1.UserEditCell(1, 0, "Anna");
    EXPECT_TRUE(ParseWindowState(ReadRegularFile(StateFile(), kMaxWindowStateBytes)));
  }
}

}  // namespace
