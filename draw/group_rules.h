#pragma once
// The rules "Gruppen bilden" keeps to, and the draw with them: uniform among the layouts that keep
// every rule (docs/FAIRNESS.md). Rules belong to a class list, by its file; within it they name
// learners and apply wherever two or more of the names are on the list.
#include <map>
#include <string>
#include <vector>

#include "draw/layout_count.h"

enum class RuleKind { kApart, kTogether, kSpread };

struct GroupRule {
  RuleKind kind = RuleKind::kApart;
  std::vector<std::string> names;  // two or more
  bool operator==(const GroupRule&) const = default;
};

// A draw's groups, each the names dealt into it.
using GroupLayout = std::vector<std::vector<std::string>>;

// How many of a class's draws "Neue Partner" can look back on, and so are kept.
constexpr int kMostPartnerDraws = 5;

// What the teacher set for one class list.
struct ClassRules {
  std::vector<GroupRule> rules;
  // Nobody shares a group with someone they shared one with in the class's last partnerDraws
  // draws, unless a rule "zusammen" holds them together.
  bool newPartners = false;
  int partnerDraws = 1;
  // The class's draws, the newest first; kept only while "Neue Partner" is on.
  std::vector<GroupLayout> lastDraws;
  bool operator==(const ClassRules&) const = default;
};

// Every class's rules, by its class list's file; "" is the list never saved or opened.
struct GroupRules {
  std::map<std::string, ClassRules> classes;
  bool operator==(const GroupRules&) const = default;
};

// The rules' kinds as the teacher reads them.
constexpr char kRulesApart[] = "getrennt";
constexpr char kRulesTogether[] = "zusammen";
constexpr char kRulesSpread[] = "verteilen";
constexpr char kNewPartners[] = "Neue Partner";

// "getrennt", "zusammen" or "verteilen".
const char* RuleKindText(RuleKind kind);
// Items in a sentence: "A, B und C".
std::string Enumeration(const std::vector<std::string>& items);
// Names as a list in a sentence: "Anna, Ben, Cem".
std::string NameList(const std::vector<std::string>& names);
// As the dialog lists it: "getrennt: Anna, Ben".
std::string RuleText(const GroupRule& rule);
// Whether the rule has a say for a class: two or more of its names are on the list. Others are
// shown greyed and ignored.
bool RuleApplies(const GroupRule& rule, const std::vector<std::string>& classNames);

// How many learners each group of a deal gets: present learners go round the groups in turn.
std::vector<int> GroupSizes(int learners, int groups);

// The rules of one class for a draw of its present learners (by name, in the class list's
// order).
class RuleCheck {
 public:
  RuleCheck(const ClassRules& rules, const std::vector<std::string>& learners);

  // Whether nothing constrains this draw: then it is the plain draw.
  bool Empty() const { return rules_.empty(); }
  // Whether a layout (each learner's group of so many) keeps every rule.
  bool Keeps(const std::vector<int>& groupOf, int groups) const;
  // The draw's counting problem, of all rules or of those marked.
  LayoutProblem Problem(const std::vector<int>& groupSizes,
                        const std::vector<bool>& used = {}) const;
  // In German, why no layout of these sizes keeps the rules, for when a count showed it: the
  // fewest rules that conflict that a search finds.
  std::string Conflict(const std::vector<int>& groupSizes) const;
  // The same rules, by their place in the class's rules; -1 for "Neue Partner".
  std::vector<int> ConflictingRules(const std::vector<int>& groupSizes) const;

 private:
  struct Rule {
    RuleKind kind;
    std::vector<std::vector<int>> sets;  // learners, by index; "Neue Partner" has one per group
    std::string text;
    int source;  // its place in the class's rules; -1 for "Neue Partner"
  };
  std::vector<bool> FewestConflicting(const std::vector<int>& groupSizes) const;
  // What counting alone forbids, as the teacher would see it for one rule.
  std::string PlainlyImpossible(const std::vector<int>& groupSizes) const;
  std::vector<Rule> rules_;
  int learners_;
  LayoutProblem all_;        // every rule, for checking a deal
  std::vector<int> unitOf_;  // of all_
};

// Layouts the dialog counts, as a teacher counts them: which learners work together, whatever
// the groups' numbers.
LayoutCount DistinctLayouts(LayoutCount numberedLayouts, const std::vector<int>& groupSizes);

// On the Tafelansicht, where the whole class reads it, a draw the rules forbid names no rule.
constexpr char kRulesNotKeptNote[] =
    "Die Regeln lassen sich so nicht alle einhalten. Näheres im Hauptfenster unter »Regeln«.";

// Plain deals a draw with rules tries before it counts (at 0.4 µs a deal, less than counting
// takes); when counting is too much work, the most it deals before it says none was found
// (about 40 ms on this machine, bench/group_rules_bench.cpp).
constexpr int kPlainDealsFirst = 1'000;
constexpr int kMaxRuleDeals = 100'000;
// Draws among the layouts of looser rules, when the rules are too much to count, before it deals
// on: about 20 µs each.
constexpr int kLooserDraws = 20'000;
