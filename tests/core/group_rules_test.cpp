// "Regeln" in the window: with rules every layout that keeps them is as likely as every other and
// no other one is drawn, however rare it is among all deals; rules that cannot be kept change
// nothing and say which conflict; the rules belong to their class list and live in the user's
// file between sessions, where two windows keep each other's.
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

  // The rules of the list never saved, which the window shows.
  ClassRules& Rules() { return form.rules.classes[""]; }

  // The groups of the result table, each the names in it.
  GroupLayout Groups() {
    GroupLayout groups;
    for (int row = 0; row < form.StringGrid2.RowCount(); ++row) {
      std::vector<std::string> group;
      for (int col = 1; col < form.StringGrid2.ColCount(); ++col)
        if (!form.StringGrid2.Cell(col, row).empty())
          group.push_back(form.StringGrid2.Cell(col, row));
      if (!group.empty()) groups.push_back(group);
    }
    return groups;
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
    if (admissible.size() > 1) {  // one layout: every draw is it, as checked above
      EXPECT_LT(sum, ChiSquareCritical(static_cast<double>(admissible.size() - 1)));
    }
    EXPECT_TRUE(dialogs.messages.empty());
  }
};

TEST_F(GroupRulesTest, EveryLayoutThatKeepsTheRulesIsEquallyLikelyAndNoOtherIsDrawn) {
  {
    SCOPED_TRACE("getrennt: 0, 1");
    Rules().rules = {{RuleKind::kApart, {"0", "1"}}};
    ExpectUniformAmong([](const auto& p) { return !Together(p, 0, 1); }, 12);
  }
  {
    SCOPED_TRACE("zusammen: 2, 5");
    Rules().rules = {{RuleKind::kTogether, {"2", "5"}}};
    ExpectUniformAmong([](const auto& p) { return Together(p, 2, 5); }, 3);
  }
  {
    // One of 0, 1, 2 in each pair: 3 partners for 0, then 2 for 1, then 1 for 2.
    SCOPED_TRACE("verteilen: 0, 1, 2");
    Rules().rules = {{RuleKind::kSpread, {"0", "1", "2"}}};
    ExpectUniformAmong(
        [](const auto& p) {
          return !Together(p, 0, 1) && !Together(p, 0, 2) && !Together(p, 1, 2);
        },
        6);
  }
  {
    SCOPED_TRACE("Neue Partner after 0-1, 2-3, 4-5");
    Rules().rules.clear();
    Rules().newPartners = true;
    // Each draw is the next one's last draw: the same known one before each.
    static const GroupLayout kLastDraw = {{"0", "1"}, {"2", "3"}, {"4", "5"}};
    ExpectUniformAmong(
        [](const auto& p) {
          return !Together(p, 0, 1) && !Together(p, 2, 3) && !Together(p, 4, 5);
        },
        8, [this] { Rules().lastDraws = {kLastDraw}; });
  }
  {
    // Two draws back, 0-1 held together by a rule: 0-1 stays, 2 and 3 may not meet 4 or 5 again
    // (2-4 and 3-5 were partners), so 2-5 and 3-4: one layout.
    SCOPED_TRACE("Neue Partner over two draws with zusammen: 0, 1");
    Rules().rules = {{RuleKind::kTogether, {"0", "1"}}};
    Rules().partnerDraws = 2;
    static const std::vector<GroupLayout> kLastDraws = {{{"0", "1"}, {"2", "3"}, {"4", "5"}},
                                                        {{"0", "1"}, {"2", "4"}, {"3", "5"}}};
    ExpectUniformAmong(
        [](const auto& p) {
          return Together(p, 0, 1) && !Together(p, 2, 3) && !Together(p, 4, 5) &&
                 !Together(p, 2, 4) && !Together(p, 3, 5);
        },
        1, [this] { Rules().lastDraws = kLastDraws; });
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
  Rules().rules = {{RuleKind::kApart, {"0", "Zoë"}}, {RuleKind::kTogether, {"Ümit", "Émile"}}};
  EXPECT_EQ(Draw(), plain);
  const std::vector<std::string> names = form.ClassNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "0"), 2);
  EXPECT_FALSE(RuleApplies(Rules().rules[0], names));
  const std::string other =
      *std::find_if(names.begin(), names.end(), [](auto& n) { return n != "0"; });
  EXPECT_TRUE(RuleApplies({RuleKind::kApart, {"0", "Zoë", other}}, names));
}

// No layout keeps the rules: nothing changes, and the main window names the rules that conflict,
// as few as the search finds; the board says only that they cannot be kept.
TEST_F(GroupRulesTest, RulesThatNoLayoutKeepsNameTheConflictAndChangeNothing) {
  struct Case {
    int learners;
    bool groupCount;
    std::string number;
    std::vector<GroupRule> rules;
    GroupLayout lastDraw;
    std::string message;
  };
  const Case cases[] = {
      {6,
       true,
       "3",
       {{RuleKind::kApart, {"0", "1", "2", "3"}}},
       {},
       "Die Regel »getrennt: 0, 1, 2, 3« braucht 4 Gruppen, es gibt aber nur 3."},
      {6,
       true,
       "3",
       {{RuleKind::kTogether, {"0", "1", "2"}}},
       {},
       "Die Regel »zusammen: 0, 1, 2« nennt 3 Lernende, eine Gruppe hat aber höchstens 2 "
       "Plätze."},
      {6,
       true,
       "3",
       {{RuleKind::kApart, {"2", "5"}},
        {RuleKind::kTogether, {"0", "1"}},
        {RuleKind::kTogether, {"1", "4"}}},
       {},
       "Die Regeln »zusammen: 0, 1« und »zusammen: 1, 4« lassen sich mit 3 Gruppen nicht "
       "zugleich einhalten."},
      {6,
       true,
       "3",
       {{RuleKind::kTogether, {"3", "4"}}, {RuleKind::kApart, {"4", "0", "3"}}},
       {},
       "Die Regeln »zusammen: 3, 4« und »getrennt: 4, 0, 3« lassen sich mit 3 Gruppen nicht "
       "zugleich einhalten."},
      {6,
       true,
       "3",
       {},
       {{"0", "1", "2", "3"}, {"4", "5"}},
       "Die Regel »Neue Partner« lässt sich mit 3 Gruppen nicht einhalten."},
      // Packing: three pairs in two groups of three; two fives in groups of 5, 4 and 4.
      {6,
       true,
       "2",
       {{RuleKind::kTogether, {"0", "1"}},
        {RuleKind::kTogether, {"2", "3"}},
        {RuleKind::kTogether, {"4", "5"}}},
       {},
       "Die Regeln »zusammen: 0, 1«, »zusammen: 2, 3« und »zusammen: 4, 5« lassen sich mit 2 "
       "Gruppen nicht zugleich einhalten."},
      {13,
       false,
       "5",
       {{RuleKind::kTogether, {"0", "1", "2", "3", "4"}},
        {RuleKind::kTogether, {"5", "6", "7", "8", "9"}}},
       {},
       "Die Regeln »zusammen: 0, 1, 2, 3, 4« und »zusammen: 5, 6, 7, 8, 9« lassen sich mit 3 "
       "Gruppen nicht zugleich einhalten."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetPresentLearners(c.learners, "");
    SetMethod(c.groupCount, c.number);
    Rules().rules = c.rules;
    Rules().newPartners = !c.lastDraw.empty();
    Rules().lastDraws = {c.lastDraw};
    const WindowSnapshot before = form.Snapshot(History::kClassList | History::kResult);
    const size_t steps = form.history.Steps();
    dialogs.messages.clear();
    form.Button1.UserClick();
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(form.Snapshot(History::kClassList | History::kResult), before);
    EXPECT_EQ(form.history.Steps(), steps) << "nothing to take back";
    EXPECT_EQ(form.Board.OnDraw(), kRulesNotKeptNote) << "no rule, no name on the board";
    EXPECT_EQ(dialogs.messages.size(), 1u) << "no box over the board";
  }
}

// Rules so rare among all deals that dealing again would take millions: the draw counts and
// never refuses, and every layout keeps them.
TEST_F(GroupRulesTest, RareRulesAreDrawnAtOnceAndKept) {
  SetPresentLearners(34, "");
  {
    SCOPED_TRACE("four pairs zusammen, ten getrennt, one zusammen of five, in pairs and threes");
    Rules().rules.clear();
    for (int pair = 0; pair < 4; ++pair)
      Rules().rules.push_back(
          {RuleKind::kTogether, {std::to_string(2 * pair), std::to_string(2 * pair + 1)}});
    for (int pair = 0; pair < 10; ++pair)
      Rules().rules.push_back(
          {RuleKind::kApart, {std::to_string(8 + pair), std::to_string(18 + pair)}});
    SetMethod(false, "2");
    for (int n = 0; n < 100; ++n) {
      form.Button1.Click();
      ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
      for (int pair = 0; pair < 4; ++pair)
        ASSERT_EQ(GroupOfName(form.StringGrid2, std::to_string(2 * pair)),
                  GroupOfName(form.StringGrid2, std::to_string(2 * pair + 1)));
      for (int pair = 0; pair < 10; ++pair)
        ASSERT_NE(GroupOfName(form.StringGrid2, std::to_string(8 + pair)),
                  GroupOfName(form.StringGrid2, std::to_string(18 + pair)));
    }
    Rules().rules = {{RuleKind::kTogether, {"30", "31", "32", "33", "0"}}};
    SetMethod(false, "5");  // 7 groups: six of 5, one of 4
    for (int n = 0; n < 100; ++n) {
      form.Button1.Click();
      ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
      for (const char* name : {"30", "31", "32", "33"})
        ASSERT_EQ(GroupOfName(form.StringGrid2, name), GroupOfName(form.StringGrid2, "0"));
    }
  }
}

// Whether no two learners of one of the earlier groups share a group of the layout, except
// those a rule "zusammen" holds (the pairs given).
bool AllPartnersNew(const GroupLayout& now, const std::vector<GroupLayout>& before,
                    const std::set<std::pair<std::string, std::string>>& held = {}) {
  std::map<std::string, int> groupOf;
  for (size_t g = 0; g < now.size(); ++g)
    for (const std::string& name : now[g]) groupOf[name] = static_cast<int>(g);
  for (const GroupLayout& layout : before)
    for (const auto& group : layout)
      for (const std::string& a : group)
        for (const std::string& b : group)
          if (a < b && groupOf[a] == groupOf[b] && !held.count({a, b})) return false;
  return true;
}

TEST_F(GroupRulesTest, NewPartnersDrawAfterDrawWithoutRefusal) {
  SetPresentLearners(34, "");
  Rules().newPartners = true;
  {
    // About one deal in ten million keeps it: each draw after a draw of six groups.
    SCOPED_TRACE("34 in six groups, 1,000 draws");
    SetMethod(true, "6");
    form.Button1.Click();
    for (int n = 0; n < 1'000; ++n) {
      const GroupLayout last = Groups();
      ASSERT_EQ(Rules().lastDraws.front(), last) << "each draw is remembered";
      form.Button1.Click();
      ASSERT_TRUE(dialogs.messages.empty()) << n << ": " << dialogs.messages[0];
      ASSERT_TRUE(AllPartnersNew(Groups(), {last})) << n;
    }
  }
  {
    SCOPED_TRACE("with zusammen: 0, 1, 30 draws in a row");
    Rules().rules = {{RuleKind::kTogether, {"0", "1"}}};
    for (int n = 0; n < 30; ++n) {
      const GroupLayout last = Groups();
      form.Button1.Click();
      ASSERT_TRUE(dialogs.messages.empty()) << n << ": " << dialogs.messages[0];
      ASSERT_EQ(GroupOfName(form.StringGrid2, "0"), GroupOfName(form.StringGrid2, "1"));
      ASSERT_TRUE(AllPartnersNew(Groups(), {last}, {{"0", "1"}})) << n;
    }
  }
  {
    // Two draws back in six groups is too much to count at once: the draw counts with fewer old
    // groups and keeps the first layout that keeps them all.
    SCOPED_TRACE("N = 2 in six groups, 34 learners");
    Rules().rules.clear();
    Rules().partnerDraws = 2;
    SetMethod(true, "6");
    std::vector<GroupLayout> drawn;
    for (int n = 0; n < 6; ++n) {
      form.Button1.Click();
      ASSERT_TRUE(dialogs.messages.empty()) << n << ": " << dialogs.messages[0];
      ASSERT_TRUE(AllPartnersNew(Groups(), drawn)) << n;
      drawn.insert(drawn.begin(), Groups());
      if (drawn.size() > 2) drawn.pop_back();
    }
  }
  {
    // Eight in pairs have seven partners each: four draws with three looked back on.
    SCOPED_TRACE("N = 3 over four draws of pairs, 50 times");
    SetPresentLearners(8, "");
    SetMethod(false, "2");
    Rules().rules.clear();
    Rules().partnerDraws = 3;
    for (int round = 0; round < 50; ++round) {
      Rules().lastDraws.clear();
      std::vector<GroupLayout> drawn;
      for (int n = 0; n < 4; ++n) {
        form.Button1.Click();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
        ASSERT_TRUE(AllPartnersNew(Groups(), drawn)) << round << ", draw " << n;
        drawn.insert(drawn.begin(), Groups());
        if (drawn.size() > 3) drawn.pop_back();
      }
      ASSERT_EQ(Rules().lastDraws.size(), 4u);
    }
  }
}

TEST_F(GroupRulesTest, VerteilenGivesEachGroupAsManyAsEveryOtherGiveOrTakeOne) {
  SetPresentLearners(30, "");
  SetMethod(false, "5");  // six groups of five
  GroupRule twelve{RuleKind::kSpread, {}}, seven{RuleKind::kSpread, {}};
  for (int learner = 0; learner < 12; ++learner) twelve.names.push_back(std::to_string(learner));
  for (int learner = 10; learner < 17; ++learner) seven.names.push_back(std::to_string(learner));
  Rules().rules = {twelve, seven};  // 10 and 11 are in both
  for (int n = 0; n < 200; ++n) {
    form.Button1.Click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
    std::vector<int> ofTwelve(6, 0), ofSeven(6, 0);
    for (const std::string& name : twelve.names) ++ofTwelve[GroupOfName(form.StringGrid2, name)];
    for (const std::string& name : seven.names) ++ofSeven[GroupOfName(form.StringGrid2, name)];
    ASSERT_EQ(ofTwelve, std::vector<int>(6, 2));
    ASSERT_LE(*std::max_element(ofSeven.begin(), ofSeven.end()), 2);
    ASSERT_GE(*std::min_element(ofSeven.begin(), ofSeven.end()), 1);
  }
}

// A number field that cannot be read fails the draw with rules where it fails the plain one:
// after the result table shows, emptied, with the first name in it.
TEST_F(GroupRulesTest, AnUnreadableNumberFailsAsWithoutRules) {
  const auto failedDraw = [this] {
    RandomSource().Seed(3);
    form.Edit1.SetText("");
    EXPECT_THROW(form.Button1.Click(), EConvertError);
    return form.Snapshot(History::kResult);
  };
  const WindowSnapshot plain = failedDraw();
  Rules().rules = {{RuleKind::kApart, {"0", "1"}}};
  EXPECT_EQ(failedDraw(), plain);
  EXPECT_FALSE(form.StringGrid2.Cell(1, 0).empty()) << "the first name placed";
}

// "Reihenfolge auslosen" ignores rules: an order has no groups to keep apart.
TEST_F(GroupRulesTest, AnOrderKeepsToNoRule) {
  Rules().rules = {{RuleKind::kApart, {"0", "1"}}};
  form.Button4.Click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(ResultColumn(6), std::vector<std::string>{form.StringGrid2.Cell(6, 0)});
  EXPECT_FALSE(form.StringGrid2.Cell(6, 0).empty()) << "all six in row 0";
}

}  // namespace

namespace {

TEST(GroupRulesStore, EveryClassComesBackAsWritten) {
  GroupRules rules;
  ClassRules& unsaved = rules.classes[""];
  unsaved.rules = {{RuleKind::kApart, {"Jörg \"Jo\" Weiß", "Müller, Anna"}},
                   {RuleKind::kTogether, {"Zoë", "Émile", "Ümit"}},
                   {RuleKind::kSpread, {"Zoë", "Anna\r\nBen", "Ümit"}}};
  unsaved.newPartners = true;
  unsaved.partnerDraws = 3;
  unsaved.lastDraws = {{{"Zoë", "Émile"}, {"Ümit"}}, {{"Émile", "Ümit"}, {"Zoë"}}};
  rules.classes["/home/lehrer/7b.liste"].partnerDraws = 5;
  rules.classes["/home/lehrer/7b.liste"].rules = {{RuleKind::kApart, {"A", "B"}}};
  EXPECT_EQ(ParseGroupRules(FormatGroupRules(rules)), rules);
  EXPECT_EQ(ParseGroupRules(FormatGroupRules(GroupRules{})), GroupRules{});

  const std::string written = FormatGroupRules(rules);
  for (const std::string& broken :
       {std::string(), std::string("garbage"), std::string("Riegenlos-Regeln,3\r\n"),
        std::string("Riegenlos-Regeln,2\r\ngetrennt,Anna,Ben\r\n"),  // no class
        written + "vielleicht,Anna,Ben\r\n", written + "getrennt,Anna\r\n",
        written + "Neue Partner,ja,6\r\n", written + "Neue Partner,oft,1\r\n",
        written + "Einteilung,3,Anna\r\n",  // the 7b list has no first draw
        written + "Klasse,\r\n",            // a class twice
        std::string("\x89PNG\r\n\x1a\n", 8)})
    EXPECT_EQ(ParseGroupRules(broken), std::nullopt) << broken;
}

// The first file's rules were for every class with the names: each goes to the classes whose
// remembered draw names two of its learners, the rest to the list never saved.
TEST(GroupRulesStore, TheFirstFilesRulesGoToTheClassesTheyNamed) {
  // As that version wrote it: each line as wide as the widest.
  const std::string first =
      "Riegenlos-Regeln,1,,\r\n"
      "Neue Partner,ja,,\r\n"
      "getrennt,Anna,Ben,\r\n"
      "zusammen,Zoë,Ümit,\r\n"
      "letzte Gruppe,/home/l/7b.liste,Anna,Cem\r\n"
      "letzte Gruppe,/home/l/7b.liste,Ben,Dana\r\n"
      "letzte Gruppe,/home/l/8a.liste,Anna,Ben\r\n";
  const std::optional<GroupRules> read = ParseGroupRules(first);
  ASSERT_TRUE(read);
  GroupRules expected;
  ClassRules& b7 = expected.classes["/home/l/7b.liste"];
  b7.rules = {{RuleKind::kApart, {"Anna", "Ben"}}};
  b7.newPartners = true;
  b7.lastDraws = {{{"Anna", "Cem"}, {"Ben", "Dana"}}};
  ClassRules& a8 = expected.classes["/home/l/8a.liste"];
  a8.rules = {{RuleKind::kApart, {"Anna", "Ben"}}};
  a8.newPartners = true;
  a8.lastDraws = {{{"Anna", "Ben"}}};
  ClassRules& unsaved = expected.classes[""];
  unsaved.rules = {{RuleKind::kTogether, {"Zoë", "Ümit"}}};
  unsaved.newPartners = true;
  EXPECT_EQ(*read, expected);
}

// Rules and the kept draws of a class live in the user's settings folder and come back at the
// next start; a file that cannot be read is named, left as it is, and the program draws without
// rules.
struct ConfigFolder : UserFolders {
  explicit ConfigFolder(std::string folder) : folder(std::move(folder)) {}
  std::string Documents() override { return folder; }
  std::string Config() override { return folder; }
  std::string folder;
};

class RulesFileTest : public testing::Test {
 protected:
  RulesFileTest() { RandomSource().Seed(1); }
  std::string File() const { return Utf8FromPath(dir.Path() / kGroupRulesFile); }
  std::unique_ptr<TForm1> Window() {
    return std::make_unique<TForm1>(TServices{.clock = &clock, .folders = &folders});
  }
  // A class list of the names, saved as that file and opened in the window.
  std::string OpenClass(TForm1& form, const std::string& file,
                        const std::vector<std::string>& names) {
    std::string text;
    for (size_t row = 0; row < names.size(); ++row)
      text += std::to_string(row + 1) + "," + names[row] + "\r\n";
    const std::string path = Utf8FromPath(dir.Path() / file);
    WriteFile(path, text);
    dialogs.fileAnswers.push_back(path);
    form.MenuItem3.UserClick();
    form.RadioButton1.SetChecked(true);  // pairs
    form.Edit1.SetText("2");
    return path;
  }
  ClassRules ApartRule(const std::string& a, const std::string& b) {
    ClassRules rules;
    rules.rules = {{RuleKind::kApart, {a, b}}};
    return rules;
  }

  TempDir dir;
  ConfigFolder folders{Utf8FromPath(dir.Path() / "")};
  RecordingDialogs dialogs;
  RecordingClock clock;
};

TEST_F(RulesFileTest, TheNextStartKnowsTheRulesAndABrokenFileIsNamedAndKept) {
  {
    const auto form = Window();
    ClassRules rules = ApartRule("Anna", "Ben");
    rules.newPartners = true;
    form->SetRules(rules);
    form->StringGrid1.SetCell(1, 1, "Ben");
    form->Button1.Click();
  }
  const auto again = Window();
  const ClassRules& rules = again->ClassListRules();
  EXPECT_EQ(rules.rules, ApartRule("Anna", "Ben").rules);
  EXPECT_TRUE(rules.newPartners);
  ASSERT_EQ(rules.lastDraws.size(), 1u);
  GroupLayout last = rules.lastDraws[0];
  ASSERT_EQ(last.size(), 1u) << "one group of the two, the unsaved list's last draw";
  std::sort(last[0].begin(), last[0].end());
  EXPECT_EQ(last[0], (std::vector<std::string>{"Ben", "Name1"}));
  EXPECT_TRUE(dialogs.messages.empty());

  WriteFile(File(), "Riegenlos-Regeln,2\r\nvielleicht,Anna\r\n");
  const auto broken = Window();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find("lassen sich nicht lesen"), std::string::npos);
  EXPECT_NE(dialogs.messages[0].find(kGroupRulesFile), std::string::npos);
  EXPECT_TRUE(broken->ClassListRules().rules.empty());
  broken->Button1.Click();
  EXPECT_EQ(broken->StringGrid2.Cell(1, 0), "Name1") << "drawn without rules";
  EXPECT_EQ(ReadFile(File()), "Riegenlos-Regeln,2\r\nvielleicht,Anna\r\n")
      << "kept for mending until new rules are set";
}

// A teacher who never sets rules leaves no copy of the pupils' names; "Neue Partner" keeps the
// draws only while it is on, and the kept draws go when it is turned off.
TEST_F(RulesFileTest, DrawsAreKeptOnlyWhileNewPartnersIsOn) {
  const auto form = Window();
  form->Button1.Click();
  dialogs.fileAnswers.push_back(Utf8FromPath(dir.Path() / "7b.liste"));
  form->MenuItem4.UserClick();  // "speichern" takes no rules along
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(File()))) << "no rules, no file";
  form->SetRules(ApartRule("Name0", "Name1"));
  form->Button1.Click();
  EXPECT_EQ(ReadFile(File()).find("Einteilung"), std::string::npos);
  ClassRules partners = ApartRule("Name0", "Name1");
  partners.newPartners = true;
  form->SetRules(partners);
  form->Button1.Click();
  EXPECT_NE(ReadFile(File()).find("Einteilung,1,"), std::string::npos);
  form->SetRules(ApartRule("Name0", "Name1"));
  EXPECT_EQ(ReadFile(File()).find("Einteilung"), std::string::npos) << "off: the draws go";
}

// Two windows on one file: each changes there only its class's rules and draws, so neither undoes
// the other's; a window sees the other's rules when it opens the dialog.
TEST_F(RulesFileTest, TwoWindowsKeepEachOthersRules) {
  const auto first = Window(), second = Window();
  const std::string b7 = OpenClass(*first, "7b.liste", {"Anna", "Ben", "Cem", "Dana"});
  const std::string a8 = OpenClass(*second, "8a.liste", {"Anna", "Ben", "Cem", "Dana"});
  first->SetRules(ApartRule("Anna", "Ben"));
  ClassRules partners = ApartRule("Cem", "Dana");
  partners.newPartners = true;
  second->SetRules(partners);  // its copy of the file had no rules for 7b
  second->Button1.Click();     // and a draw is kept
  first->Button1.Click();
  for (const std::string& message : dialogs.messages) ADD_FAILURE() << message;
  const std::optional<GroupRules> stored = ParseGroupRules(ReadFile(File()));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->classes.at(Utf8FromPath(std::filesystem::absolute(PathFromUtf8(b7)))).rules,
            ApartRule("Anna", "Ben").rules);
  const ClassRules& kept8a =
      stored->classes.at(Utf8FromPath(std::filesystem::absolute(PathFromUtf8(a8))));
  EXPECT_EQ(kept8a.rules, partners.rules);
  EXPECT_EQ(kept8a.lastDraws.size(), 1u);
  dialogs.onModal = [&](TForm& shown) {
    EXPECT_EQ(dynamic_cast<TRulesForm&>(shown).Rules().lastDraws.size(), 1u);
  };
  second->UserShortCut('R', ssCtrl);
}

// A rule made for one class list does not bind another with the same names; "speichern" under a
// new name takes the rules along, and the list never saved gives its rules to its first file.
TEST_F(RulesFileTest, RulesBelongToTheirClassList) {
  const auto form = Window();
  form->SetRules(ApartRule("Anna", "Ben"));  // the list never saved
  const std::string saved = Utf8FromPath(dir.Path() / "7b.liste");
  dialogs.fileAnswers.push_back(saved);
  form->MenuItem4.UserClick();
  EXPECT_EQ(form->ClassListRules().rules, ApartRule("Anna", "Ben").rules);
  EXPECT_EQ(form->rules.classes.count(""), 0u) << "moved with the list's first file";
  dialogs.fileAnswers.push_back(Utf8FromPath(dir.Path() / "7b-kopie.liste"));
  form->MenuItem4.UserClick();
  EXPECT_EQ(form->ClassListRules().rules, ApartRule("Anna", "Ben").rules);
  EXPECT_EQ(form->rules.classes.size(), 2u) << "the old file still holds the class";

  OpenClass(*form, "8a.liste", {"Anna", "Ben", "Cem", "Dana"});
  EXPECT_TRUE(form->ClassListRules().rules.empty());
  int together = 0;
  for (int n = 0; n < 200; ++n) {
    form->Button1.Click();
    together += GroupOfName(form->StringGrid2, "Anna") == GroupOfName(form->StringGrid2, "Ben");
  }
  EXPECT_GT(together, 0) << "8a's Anna and Ben are not 7b's";

  dialogs.fileAnswers.push_back(saved);  // 8a saved over 7b's file: 7b's rules went with it
  form->MenuItem4.UserClick();
  EXPECT_TRUE(form->ClassListRules().rules.empty());
  EXPECT_EQ(form->rules.classes.count(saved), 0u);
}

// What the store writes it reads back: a change that would make it larger than it reads is not
// made, and the teacher is told once; a file beyond the bound is named, not read.
TEST_F(RulesFileTest, TheFileStaysWithinTheBoundBothWays) {
  const auto rulesOfSize = [](size_t bytes) {
    GroupRules rules;
    rules.classes[""].rules = {{RuleKind::kApart, {"Anna", ""}}};
    const size_t others = FormatGroupRules(rules).size();
    rules.classes[""].rules[0].names[1] = std::string(bytes - others, 'x');
    return FormatGroupRules(rules);
  };
  for (const size_t bytes : {kMaxGroupRulesBytes, kMaxGroupRulesBytes + 1}) {
    SCOPED_TRACE(bytes);
    const std::string text = rulesOfSize(bytes);
    ASSERT_EQ(text.size(), bytes);
    ASSERT_TRUE(ParseGroupRules(text));
    WriteFile(File(), text);
    dialogs.messages.clear();
    const auto form = Window();
    EXPECT_EQ(form->ClassListRules().rules.size(), bytes > kMaxGroupRulesBytes ? 0u : 1u);
    EXPECT_EQ(dialogs.messages.size(), bytes > kMaxGroupRulesBytes ? 1u : 0u);
  }

  const std::string nearlyFull = rulesOfSize(kMaxGroupRulesBytes - 4);
  WriteFile(File(), nearlyFull);
  const auto form = Window();
  ClassRules partners = form->ClassListRules();
  partners.newPartners = true;
  form->SetRules(partners);  // "Neue Partner,ja" is as long as "Neue Partner,nein" less one
  dialogs.messages.clear();
  form->Button1.Click();
  form->Button1.Click();
  ASSERT_EQ(dialogs.messages.size(), 1u) << "told once";
  EXPECT_NE(dialogs.messages[0].find("größer als 4 MiB"), std::string::npos);
  EXPECT_LE(ReadFile(File()).size(), kMaxGroupRulesBytes);
  EXPECT_TRUE(ParseGroupRules(ReadFile(File())));
  EXPECT_TRUE(form->ClassListRules().lastDraws.empty()) << "a draw that does not fit is not kept";
}

}  // namespace

namespace {

// The dialog: a rule needs two ticked learners and is made once; rules about names not on today's
// list are listed greyed; a line counts the layouts that keep the rules, or names the conflict;
// OK hands the window its rules, which the next draw keeps; Abbrechen keeps the window's.
TEST_F(GroupRulesTest, TheDialogMakesRulesOfTickedLearnersAndOkGivesThemToTheWindow) {
  Rules().rules = {{RuleKind::kApart, {"Zoë", "0"}}};
  std::vector<std::string> learners, layoutLines;
  std::vector<std::pair<std::string, bool>> lines;
  bool newPartnersSet = false, ruleKeptBeforeOk = false;
  std::string partnerDraws;
  dialogs.onModal = [&](TForm& shown) {
    auto& dialog = dynamic_cast<TRulesForm&>(shown);
    for (const TListItem& item : dialog.Learners.Items()) learners.push_back(item.text);
    layoutLines.push_back(dialog.LayoutsLine.Caption());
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
        {RuleKind::kSpread, {"4", "5"}, ""},
    };
    for (const auto& add : adds) {
      tick(add.ticked);
      (add.kind == RuleKind::kApart      ? dialog.ApartButton
       : add.kind == RuleKind::kTogether ? dialog.TogetherButton
                                         : dialog.SpreadButton)
          .UserClick();
      EXPECT_EQ(dialog.Answer.Caption(), add.answer);
    }
    layoutLines.push_back(dialog.LayoutsLine.Caption());  // with the conflict
    dialog.RulesList.UserSelect(2);                       // "zusammen: 0, 1"
    dialog.RemoveButton.UserClick();
    layoutLines.push_back(dialog.LayoutsLine.Caption());
    dialog.NewPartnersBox.UserClick();
    newPartnersSet = dialog.Rules().newPartners;
    dialog.PartnerDraws.UserTextChanged("9");
    partnerDraws = dialog.PartnerDraws.Text();
    dialog.PartnerDraws.UserTextChanged("2");
    dialog.NewPartnersBox.UserClick();
    for (const TListItem& line : dialog.RulesList.Items())
      lines.emplace_back(line.text, line.enabled);
    ruleKeptBeforeOk = Rules().rules.size() == 1;
    dialog.OkButton.UserClick();
  };
  form.UserShortCut('R', ssCtrl);
  EXPECT_EQ(learners, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  // Six in pairs: 5 · 3 · 1 = 15 ways; then 0-1 apart, 2-3 together, 4 and 5 apart: 2-3 is one
  // pair, and of the 3 ways to pair 0, 1, 4, 5 with 0-1 and 4-5 apart, 2 are left.
  EXPECT_EQ(layoutLines,
            (std::vector<std::string>{"15 Einteilungen halten alle Regeln ein.",
                                      "Keine Einteilung hält alle Regeln ein: Regel 2 und "
                                      "Regel 3 widersprechen sich.",
                                      "2 Einteilungen halten alle Regeln ein."}));
  EXPECT_TRUE(newPartnersSet);
  EXPECT_EQ(partnerDraws, "5") << "no more draws than are kept";
  const std::vector<std::pair<std::string, bool>> expected = {
      {"getrennt: Zoë, 0 (gilt nicht für diese Liste)", false},
      {"getrennt: 0, 1", true},
      {"zusammen: 2, 3", true},
      {"verteilen: 4, 5", true}};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(ruleKeptBeforeOk) << "nothing changes before OK";
  for (const std::string& message : dialogs.messages) ADD_FAILURE() << message;
  dialogs.messages.clear();

  EXPECT_EQ(Rules().rules.size(), 4u);
  EXPECT_FALSE(Rules().newPartners);
  EXPECT_EQ(Rules().partnerDraws, 2);
  const auto rowOf = [this](const std::string& name) {
    return GroupOfName(form.StringGrid2, name);
  };
  for (int n = 0; n < 50; ++n) {
    form.Button1.Click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0];
    EXPECT_NE(rowOf("0"), rowOf("1"));
    EXPECT_EQ(rowOf("2"), rowOf("3"));
    EXPECT_NE(rowOf("4"), rowOf("5"));
    EXPECT_NE(rowOf("2"), -1);
  }

  ClassRules cleared;
  cleared.newPartners = true;
  dialogs.onModal = [&](TForm& shown) {
    auto& dialog = dynamic_cast<TRulesForm&>(shown);
    dialog.ClearAllButton.UserClick();
    cleared = dialog.Rules();
    shown.UserCloseRequest();  // Esc, or the close button
  };
  form.UserShortCut('R', ssCtrl);
  EXPECT_EQ(cleared, ClassRules{}) << "every rule and every kept draw of the class";
  EXPECT_EQ(Rules().rules.size(), 4u) << "Abbrechen keeps the rules as they were";

  SetMethod(true, "");
  dialogs.onModal = [&](TForm& shown) {
    layoutLines = {dynamic_cast<TRulesForm&>(shown).LayoutsLine.Caption()};
  };
  form.UserShortCut('R', ssCtrl);
  EXPECT_EQ(layoutLines, std::vector<std::string>{form.UnfitNumberNote()});
}

}  // namespace
