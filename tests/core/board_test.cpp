// The Tafelansicht's controller, headless: one view at a time on the screen it chooses, its keys,
// the note, and the view following the result table with one layout for the cells of a draw.
#include <gtest/gtest.h>

#include "form_fixture.h"

namespace {
// The toolkit's side of the board, recorded: two screens, the window on the laptop.
class RecordingBoardPeer : public BoardPeer {
 public:
  explicit RecordingBoardPeer(TBoard& board) : board_(board) { board_.SetPeer(this); }
  ~RecordingBoardPeer() override { board_.SetPeer(nullptr); }

  BoardScreens Screens() override {
    return {{{"eDP-1", 0, 0, 1366, 768}, {"HDMI-1", 1366, 0, 1920, 1080}}, 0, shownOn};
  }
  void ShowOn(size_t screen) override {
    shows.push_back(screen);
    shownOn = screen;
    LayOut();
  }
  void Hide() override { shownOn = SIZE_MAX; }
  void LayOut() override {
    ++layOuts;
    board_.LayOut(1920, 1080, 96, [](const std::string& text, int size, bool) {
      return static_cast<int>(text.size()) * size / 2;
    });
  }
  void PostLayOut() override { ++posted; }

  std::vector<size_t> shows;
  size_t shownOn = SIZE_MAX;
  int layOuts = 0, posted = 0;

 private:
  TBoard& board_;
};

std::vector<std::string> Notes(const TBoard& board) {
  std::vector<std::string> notes;
  for (const BoardNote& note : board.Layout().notes) notes.push_back(note.text);
  return notes;
}
}  // namespace

class BoardControllerTest : public FormTest {
 protected:
  BoardControllerTest() {
    SetPresentLearners(10);
    form.Button1.UserClick();
  }
  RecordingBoardPeer peer{form.Board};
};

TEST_F(BoardControllerTest, F11OpensOneViewOnTheProjectorAndItOpensAgainWhereTheTeacherMovedIt) {
  EXPECT_TRUE(form.UserShortCut(kKeyF11, ssNone));
  EXPECT_EQ(peer.shows, std::vector<size_t>{1}) << "the screen without the window";
  EXPECT_FALSE(form.Board.Layout().cards.empty());
  form.UserShortCut(kKeyF11, ssNone);  // from the window again: no second view
  EXPECT_EQ(peer.shows.size(), 1u);

  EXPECT_TRUE(form.Board.UserKey(kKeyRight, ssCtrl | ssShift));
  EXPECT_EQ(peer.shows, (std::vector<size_t>{1, 0})) << "round the screens";
  EXPECT_TRUE(form.Board.UserKey(kKeyEscape, ssNone));
  EXPECT_FALSE(form.Board.Showing());
  EXPECT_EQ(peer.shownOn, SIZE_MAX) << "hidden";
  form.UserShortCut(kKeyF11, ssNone);
  EXPECT_EQ(peer.shows, (std::vector<size_t>{1, 0, 0})) << "where it was moved to";
  EXPECT_TRUE(form.Board.UserKey(kKeyF11, ssNone)) << "F11 closes it too";
  EXPECT_FALSE(form.Board.Showing());
}

// Space draws anew; a draw that cannot run leaves a note, which stays until the table changes:
// then one layout follows however many cells changed, and none once the view is closed.
TEST_F(BoardControllerTest, SpaceDrawsTheNoteStaysUntilTheTableChangesAndOtherKeysAreTheWindows) {
  form.Board.Open();
  const std::string first = form.StringGrid2.Cell(1, 0);
  form.Edit1.SetText("");
  EXPECT_TRUE(form.Board.UserKey(kKeySpace, ssNone));
  const std::vector<std::string> note = {
      "Bitte im Hauptfenster bei »Gruppenstärke« eine Zahl von 2 bis 15 eintragen."};
  EXPECT_EQ(Notes(form.Board), note);
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), first) << "the groups stay";
  EXPECT_EQ(peer.posted, 0);

  form.StringGrid2.UserEditCell(1, 0, "Zoe");
  form.StringGrid2.SetCell(2, 0, "Yan");
  EXPECT_EQ(peer.posted, 1) << "one layout for both cells";
  const int layOuts = peer.layOuts;
  form.Board.PostedLayOut();
  EXPECT_EQ(peer.layOuts, layOuts + 1);
  EXPECT_EQ(Notes(form.Board), std::vector<std::string>{}) << "the note spoke of other groups";
  EXPECT_EQ(BoardCardText(form.Board.Layout().cards.at(0)).substr(0, 14), "Gruppe 1: Zoe,");

  EXPECT_TRUE(form.Board.UserKey('Z', ssCtrl)) << "the window's undo";
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), first);
  EXPECT_FALSE(form.Board.UserKey('Q', ssNone));

  form.Edit1.SetText("3");
  form.Board.UserCommand(BoardCommand::Draw);  // "Neu auslosen"
  EXPECT_NE(form.StringGrid2.Cell(1, 0), first);
  form.Board.Close();
  const int posted = peer.posted;
  form.StringGrid2.SetCell(1, 0, "Ava");
  EXPECT_EQ(peer.posted, posted) << "a closed view follows nothing";
}
