// "Regeln": with rules every layout that keeps them is as likely as every other and no other one
// is drawn; rules that cannot be kept change nothing and say why; the rules live in the user's
// file between sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "draw/group_rules.h"
#include "draw/rules_form.h"
#include "draw/rules_store.h"
#include "form_fixture.h"
#include "result_groups.h"
#include "temp_dir.h"

namespace {

// A layout of six learners "0" to "5" in pairs, written the same whatever the order of the
// groups and within them: "01|23|45".
using Pairing = std::string;

Pairing Canonical(std::vector<std::pair<int, int>> pairs) {
  for (auto& [a, b] : pairs)
    if (a > b) std::swap(a, b);
  std::sort(pairs.begin(), pairs.end());
  Pairing text;
  for (const auto& [a, b] : pairs)
    text += (text.empty() ? "" : "|") + std::to_string(a) + std::to_string(b);
  return text;
}

// Every way to pair six learners, built here without the program: 5 * 3 * 1 = 15.
std::vector<std::vector<std::pair<int, int>>> AllPairings() {
  std::vector<std::vector<std::pair<int, int>>> all;
  std::function<void(std::vector<int>, std::vector<std::pair<int, int>>)> pair =
      [&](std::vector<int> left, std::vector<std::pair<int, int>> made) {
        if (left.empty()) return all.push_back(made);
        for (size_t i = 1; i < left.size(); ++i) {
          std::vector<int> rest = left;
          rest.erase(rest.begin() + i);
          rest.erase(rest.begin());
          auto more = made;
          more.push_back({left[0], left[i]});
          pair(rest, more);
        }
      };
  pair({0, 1, 2, 3, 4, 5}, {});
  return all;
}

bool Together(const std::vector<std::pair<int, int>>& pairing, int a, int b) {
  return std::any_of(pairing.begin(), pairing.end(), [&](auto p) {
    return (p.first == a && p.second == b) || (p.first == b && p.second == a);
  });
}

// The upper alpha = 0.001 point of chi-square with k degrees of freedom, as the draw's fairness
// test takes it (Wilson and Hilferty).
double ChiSquareCritical(double k) {
  const double z = 3.090232;
  const double h = 2.0 / (9.0 * k);
  return k * std::pow(1.0 - h + z * std::sqrt(h), 3.0);
}

class GroupRulesTest : public FormTest {
 protected:
  GroupRulesTest() {
    SetPresentLearners(6, "");  // learner k is named "k"
    SetMethod(true, "3");       // three groups of two
  }

  Pairing Draw() {
    form.Button1.Click();
    std::vector<std::pair<int, int>> pairs;
    for (int row = 0; row < 3; ++row)
      pairs.push_back(
          {std::stoi(form.StringGrid2.Cell(1, row)), std::stoi(form.StringGrid2.Cell(2, row))});
    return Canonical(pairs);
  }

  // Draws often enough to see every admissible layout about 5,000 times (before each draw,
  // beforeDraw); checks that only admissible ones appear, each as often as chance allows.
  void ExpectUniformAmong(
      const std::function<bool(const std::vector<std::pair<int, int>>&)>& keeps,
      size_t admissibleByHand, const std::function<void()>& beforeDraw = [] {}) {
    std::set<Pairing> admissible;
    for (const auto& pairing : AllPairings())
      if (keeps(pairing)) admissible.insert(Canonical(pairing));
    ASSERT_EQ(AllPairings().size(), 15u);
    ASSERT_EQ(admissible.size(), admissibleByHand);
    const int draws = 5'000 * static_cast<int>(admissible.size());
    std::map<Pairing, int> counts;
    for (int n = 0; n < draws; ++n) {
      beforeDraw();
      ++counts[Draw()];
    }
    for (const auto& [layout, count] : counts)
      EXPECT_TRUE(admissible.count(layout)) << layout << " breaks a rule, drawn " << count;
    const double expected = 5'000;
    double sum = 0;
    for (const Pairing& layout : admissible)
      sum += (counts[layout] - expected) * (counts[layout] - expected) / expected;
    RecordProperty("chi_square_" + std::to_string(admissible.size()), std::to_string(sum));
    EXPECT_LT(sum, ChiSquareCritical(static_cast<double>(admissible.size() - 1)));
    EXPECT_TRUE(dialogs.messages.empty());
  }
};

TEST_F(GroupRulesTest, EveryLayoutThatKeepsTheRulesIsEquallyLikelyAndNoOtherIsDrawn) {
  {
    SCOPED_TRACE("getrennt: 0, 1");
    form.rules.rules = {{RuleKind::kApart, {"0", "1"}}};
    ExpectUniformAmong([](const auto& p) { return !Together(p, 0, 1); }, 12);
  }
  {
    SCOPED_TRACE("zusammen: 2, 5");
    form.rules.rules = {{RuleKind::kTogether, {"2", "5"}}};
    ExpectUniformAmong([](const auto& p) { return Together(p, 2, 5); }, 3);
  }
  {
    SCOPED_TRACE("Neue Partner after 0-1, 2-3, 4-5");
    form.rules.rules.clear();
    form.rules.newPartners = true;
    // Each draw is the next one's last draw: the same known one before each.
    static const GroupLayout kLastDraw = {{"0", "1"}, {"2", "3"}, {"4", "5"}};
    ExpectUniformAmong(
        [](const auto& p) {
          return !Together(p, 0, 1) && !Together(p, 2, 3) && !Together(p, 4, 5);
        },
        8, [this] { form.rules.lastDraws[""] = kLastDraw; });
  }
}

// A rule about names not on the list has no say, and with none the draw is the plain one.
// Two learners of one name are still one name on the list: the dialog greys a rule that names it
// and one learner not on the list, and the draw leaves it out too.
TEST_F(GroupRulesTest, RulesAboutOtherNamesLeaveTheDrawAsItIs) {
  Draw();
  // The learner who shared a group with "0" in that draw is named "0" as well: a rule binding
  // both would have to deal again.
  for (int row = 0; row < 3; ++row)
    for (int col : {1, 2})
      if (form.StringGrid2.Cell(col, row) == "0")
        form.StringGrid1.SetCell(1, std::stoi(form.StringGrid2.Cell(3 - col, row)), "0");
  RandomSource().Seed(1);
  const Pairing plain = Draw();
  RandomSource().Seed(1);
  form.rules.rules = {{RuleKind::kApart, {"0", "Zoë"}}, {RuleKind::kTogether, {"Ümit", "Émile"}}};
  EXPECT_EQ(Draw(), plain);
  const std::vector<std::string> names = form.ClassNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "0"), 2);
  EXPECT_FALSE(RuleApplies(form.rules.rules[0], names));
  const std::string other =
      *std::find_if(names.begin(), names.end(), [](auto& n) { return n != "0"; });
  EXPECT_TRUE(RuleApplies({RuleKind::kApart, {"0", "Zoë", other}}, names));
}

TEST_F(GroupRulesTest, RulesThatCountingForbidsSayWhyAndChangeNothing) {
  struct Case {
    std::vector<GroupRule> rules;
    GroupLayout lastDraw;
    std::string message;
  };
  const Case cases[] = {
      {{{RuleKind::kApart, {"0", "1", "2", "3"}}},
       {},
       "Die Regel »getrennt: 0, 1, 2, 3« braucht 4 Gruppen, es gibt aber nur 3."},
      {{{RuleKind::kTogether, {"0", "1", "2"}}},
       {},
       "Die Regel »zusammen: 0, 1, 2« nennt 3 Lernende, eine Gruppe hat aber höchstens 2 "
       "Plätze."},
      {{{RuleKind::kTogether, {"0", "1"}}, {RuleKind::kTogether, {"1", "4"}}},
       {},
       "Die Regeln »zusammen« verbinden 3 Lernende, eine Gruppe hat aber höchstens 2 Plätze."},
      {{{RuleKind::kTogether, {"3", "4"}}, {RuleKind::kApart, {"4", "0", "3"}}},
       {},
       "Die Regel »getrennt: 4, 0, 3« trennt Lernende, die eine Regel »zusammen« "
       "zusammenhält."},
      {{},
       {{"0", "1", "2", "3"}, {"4", "5"}},
       "»Neue Partner« geht so nicht: 4 Lernende waren zuletzt in einer Gruppe (0, 1, 2, 3), es "
       "gibt aber nur 3 Gruppen."},
  };
  form.rules.newPartners = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    form.rules.rules = c.rules;
    form.rules.lastDraws[""] = c.lastDraw;
    const WindowSnapshot before = form.Snapshot(History::kClassList | History::kResult);
    const size_t steps = form.history.Steps();
    dialogs.messages.clear();
    form.Button1.UserClick();
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(form.Snapshot(History::kClassList | History::kResult), before);
    EXPECT_EQ(form.history.Steps(), steps) << "nothing to take back";
  }
}

// Possible, but so tight that no deal keeps it: after the bounded effort the teacher hears which
// rule to loosen, and on the board it is the note.
TEST_F(GroupRulesTest, RulesTooTightToMeetSayWhichToLoosen) {
  SetPresentLearners(34, "");
  SetMethod(false, "2");  // 17 pairs
  form.rules.rules = {{RuleKind::kApart, {"0", "1"}}};
  for (int pair = 0; pair < 8; ++pair)
    form.rules.rules.push_back(
        {RuleKind::kTogether, {std::to_string(2 + 2 * pair), std::to_string(3 + 2 * pair)}});
  const WindowSnapshot before = form.Snapshot(History::kResult);
  const std::string message =
      "Keine von 3000000 Einteilungen hält alle Regeln ein. Bitte die Regel »zusammen: 2, 3« "
      "lockern.";
  EXPECT_EQ(form.Board.OnDraw(), message);
  EXPECT_TRUE(dialogs.messages.empty()) << "no box over the board";
  EXPECT_EQ(form.Snapshot(History::kResult), before);
}

// "Reihenfolge auslosen" ignores rules: an order has no groups to keep apart.
TEST_F(GroupRulesTest, AnOrderKeepsToNoRule) {
  form.rules.rules = {{RuleKind::kApart, {"0", "1"}}};
  form.Button4.Click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(ResultColumn(6), std::vector<std::string>{form.StringGrid2.Cell(6, 0)});
  EXPECT_FALSE(form.StringGrid2.Cell(6, 0).empty()) << "all six in row 0";
}

TEST(GroupRulesStore, RulesAndLastDrawsComeBackAsWritten) {
  GroupRules rules;
  rules.rules = {{RuleKind::kApart, {"Jörg \"Jo\" Weiß", "Müller, Anna"}},
                 {RuleKind::kTogether, {"Zoë", "Émile", "Ümit"}}};
  rules.newPartners = true;
  rules.lastDraws[""] = {{"Zoë", "Émile"}, {"Ümit"}};
  rules.lastDraws["/home/lehrer/7b.liste"] = {{"Jörg \"Jo\" Weiß", "Müller, Anna"}};
  EXPECT_EQ(ParseGroupRules(FormatGroupRules(rules)), rules);
  EXPECT_EQ(ParseGroupRules(FormatGroupRules(GroupRules{})), GroupRules{});

  const std::string written = FormatGroupRules(rules);
  for (const std::string& broken :
       {std::string(), std::string("garbage"), std::string("Riegenlos-Regeln,2\r\n"),
        written + "vielleicht,Anna,Ben\r\n", written + "getrennt,Anna\r\n",
        written + "Neue Partner,oft\r\n", std::string("\x89PNG\r\n\x1a\n", 8)})
    EXPECT_EQ(ParseGroupRules(broken), std::nullopt) << broken;
}

// Rules and the last draw of a class live in the user's settings folder and come back at the next
// start; a file that cannot be read is named, left as it is, and the program draws without rules.
struct ConfigFolder : UserFolders {
  explicit ConfigFolder(std::string folder) : folder(std::move(folder)) {}
  std::string Documents() override { return folder; }
  std::string Config() override { return folder; }
  std::string folder;
};

TEST(GroupRulesStore, TheNextStartKnowsTheRulesAndABrokenFileIsNamedAndKept) {
  TempDir dir;
  ConfigFolder folders(Utf8FromPath(dir.Path() / ""));
  RecordingDialogs dialogs;
  RecordingClock clock;
  {
    TForm1 form({.clock = &clock, .folders = &folders});
    GroupRules rules;
    rules.rules = {{RuleKind::kApart, {"Anna", "Ben"}}};
    rules.newPartners = true;
    form.SetRules(rules);
    form.StringGrid1.SetCell(1, 1, "Ben");
    form.Button1.Click();
  }
  TForm1 again({.clock = &clock, .folders = &folders});
  EXPECT_EQ(again.rules.rules, (std::vector<GroupRule>{{RuleKind::kApart, {"Anna", "Ben"}}}));
  EXPECT_TRUE(again.rules.newPartners);
  GroupLayout last = again.rules.lastDraws.at("");
  ASSERT_EQ(last.size(), 1u) << "one group of the two, the unsaved list's last draw";
  std::sort(last[0].begin(), last[0].end());
  EXPECT_EQ(last[0], (std::vector<std::string>{"Ben", "Name1"}));
  EXPECT_TRUE(dialogs.messages.empty());

  WriteFile(dir / kGroupRulesFile, "Riegenlos-Regeln,1\r\nvielleicht,Anna\r\n");
  TForm1 broken({.clock = &clock, .folders = &folders});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("lassen sich nicht lesen"), std::string::npos);
  EXPECT_NE(dialogs.messages[0].find(kGroupRulesFile), std::string::npos);
  EXPECT_TRUE(broken.rules.rules.empty());
  broken.Button1.Click();
  EXPECT_EQ(broken.StringGrid2.Cell(1, 0), "Name1") << "drawn without rules";
  EXPECT_EQ(ReadFile(dir / kGroupRulesFile), "Riegenlos-Regeln,1\r\nvielleicht,Anna\r\n")
      << "kept for mending until new rules are set";
}

// A well-formed file larger than the store writes is not read: a file of gigabytes planted there
// would take the school laptop's memory at every start.
TEST(GroupRulesStore, AFileBeyondTheBoundIsNamedNotRead) {
  TempDir dir;
  ConfigFolder folders(Utf8FromPath(dir.Path() / ""));
  RecordingDialogs dialogs;
  RecordingClock clock;
  const auto rulesOfSize = [](size_t bytes) {
    GroupRules rules;
    rules.rules = {{RuleKind::kApart, {"Anna", ""}}};
    const size_t others = FormatGroupRules(rules).size();
    rules.rules[0].names[1] = std::string(bytes - others, 'x');
    return FormatGroupRules(rules);
  };
  for (const size_t bytes : {kMaxGroupRulesBytes, kMaxGroupRulesBytes + 1}) {
    SCOPED_TRACE(bytes);
    const std::string text = rulesOfSize(bytes);
    ASSERT_EQ(text.size(), bytes);
    ASSERT_TRUE(ParseGroupRules(text));
    WriteFile(dir / kGroupRulesFile, text);
    dialogs.messages.clear();
    TForm1 form({.clock = &clock, .folders = &folders});
    EXPECT_EQ(form.rules.rules.size(), bytes > kMaxGroupRulesBytes ? 0u : 1u);
    EXPECT_EQ(dialogs.messages.size(), bytes > kMaxGroupRulesBytes ? 1u : 0u);
  }
}

}  // namespace

namespace {

// The dialog: a rule needs two ticked learners and is made once; rules about names not on today's
// list are listed greyed; OK hands the window its rules, which the next draw keeps; Abbrechen
// keeps the window's.
TEST_F(GroupRulesTest, TheDialogMakesRulesOfTickedLearnersAndOkGivesThemToTheWindow) {
  form.rules.rules = {{RuleKind::kApart, {"Zoë", "0"}}};
  std::vector<std::string> learners;
  std::vector<std::pair<std::string, bool>> lines;
  bool newPartnersSet = true, ruleKeptBeforeOk = false;
  dialogs.onModal = [&](TForm& shown) {
    auto& dialog = dynamic_cast<TRulesForm&>(shown);
    for (const TListItem& item : dialog.Learners.Items()) learners.push_back(item.text);
    const auto tick = [&](const std::vector<std::string>& names) {
      const std::vector<TListItem>& items = dialog.Learners.Items();
      for (size_t line = 0; line < items.size(); ++line) dialog.Learners.UserCheck(line, false);
      for (const std::string& name : names)
        for (size_t line = 0; line < items.size(); ++line)
          if (items[line].text == name) dialog.Learners.UserCheck(line, true);
    };
    const struct {
      RuleKind kind;
      std::vector<std::string> ticked;
      std::string answer;
    } adds[] = {
        {RuleKind::kApart, {}, "Bitte mindestens zwei Lernende ankreuzen."},
        {RuleKind::kApart, {"1"}, "Bitte mindestens zwei Lernende ankreuzen."},
        {RuleKind::kApart, {"1", "1"}, "Bitte mindestens zwei Lernende ankreuzen."},
        {RuleKind::kApart, {"0", "1"}, ""},
        {RuleKind::kApart, {"0", "1"}, "Diese Regel gibt es schon."},
        {RuleKind::kTogether, {"0", "1"}, ""},
        {RuleKind::kTogether, {"2", "3"}, ""},
    };
    for (const auto& add : adds) {
      tick(add.ticked);
      (add.kind == RuleKind::kApart ? dialog.ApartButton : dialog.TogetherButton).UserClick();
      EXPECT_EQ(dialog.Answer.Caption(), add.answer);
    }
    dialog.RulesList.UserSelect(2);  // "zusammen: 0, 1"
    dialog.RemoveButton.UserClick();
    dialog.NewPartnersBox.UserClick();
    newPartnersSet = dialog.Rules().newPartners;
    dialog.NewPartnersBox.UserClick();
    for (const TListItem& line : dialog.RulesList.Items())
      lines.emplace_back(line.text, line.enabled);
    ruleKeptBeforeOk = form.rules.rules.size() == 1;
    dialog.OkButton.UserClick();
  };
  form.UserShortCut('R', ssCtrl);
  EXPECT_EQ(learners, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  EXPECT_TRUE(newPartnersSet);
  const std::vector<std::pair<std::string, bool>> expected = {
      {"getrennt: Zoë, 0 (gilt nicht für diese Liste)", false},
      {"getrennt: 0, 1", true},
      {"zusammen: 2, 3", true}};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(ruleKeptBeforeOk) << "nothing changes before OK";

  EXPECT_EQ(form.rules.rules.size(), 3u);
  EXPECT_FALSE(form.rules.newPartners);
  SetMethod(true, "2");  // two groups of three
  const auto rowOf = [this](const std::string& name) {
    return GroupOfName(form.StringGrid2, name);
  };
  for (int n = 0; n < 50; ++n) {
    form.Button1.Click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
    EXPECT_NE(rowOf("0"), rowOf("1"));
    EXPECT_EQ(rowOf("2"), rowOf("3"));
    EXPECT_NE(rowOf("2"), -1);
  }
  EXPECT_TRUE(dialogs.messages.empty());

  GroupRules cleared;
  cleared.newPartners = true;
  dialogs.onModal = [&](TForm& shown) {
    auto& dialog = dynamic_cast<TRulesForm&>(shown);
    dialog.ClearAllButton.UserClick();
    cleared = dialog.Rules();
    shown.UserCloseRequest();  // Esc, or the close button
  };
  form.UserShortCut('R', ssCtrl);
  EXPECT_EQ(cleared, GroupRules{}) << "every rule and every remembered draw";
  EXPECT_EQ(form.rules.rules.size(), 3u) << "Abbrechen keeps the rules as they were";
}

}  // namespace
