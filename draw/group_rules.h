#pragma once
// The rules "Gruppen bilden" keeps to, and the draw with them: it deals as "Gruppen bilden" always
// deals and deals again until the layout keeps every rule, so every layout that keeps them is
// equally likely (docs/FAIRNESS.md). Rules belong to names, not to a class list file: they apply
// wherever the names are on the list.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

enum class RuleKind { kApart, kTogether };

struct GroupRule {
  RuleKind kind = RuleKind::kApart;
  std::vector<std::string> names;  // two or more
  bool operator==(const GroupRule&) const = default;
};

// A draw's groups, each the names dealt into it.
using GroupLayout = std::vector<std::vector<std::string>>;

struct GroupRules {
  std::vector<GroupRule> rules;
  // Nobody shares a group with someone they shared one with in the class's last draw.
  bool newPartners = false;
  // The last draw of each class, by its class list's file; "" is the list never saved or opened.
  std::map<std::string, GroupLayout> lastDraws;
  bool operator==(const GroupRules&) const = default;
};

// The rules' kinds as the teacher reads them.
constexpr char kRulesApart[] = "getrennt";
constexpr char kRulesTogether[] = "zusammen";

// Names as a list in a sentence: "Anna, Ben, Cem".
std::string NameList(const std::vector<std::string>& names);
// As the dialog lists it: "getrennt: Anna, Ben".
std::string RuleText(const GroupRule& rule);
// Whether the rule has a say for a class: two or more of its names are on the list. Others are
// shown greyed and ignored.
bool RuleApplies(const GroupRule& rule, const std::vector<std::string>& classNames);

// How many learners each group of a deal gets: present learners go round the groups in turn.
int GroupSize(int learners, int groups, int group);

// The rules for one draw of the present learners (by name, in the class list's order).
class RuleCheck {
 public:
  RuleCheck(const GroupRules& rules, const std::string& classKey,
            const std::vector<std::string>& learners);

  // Whether nothing constrains this draw: then it is the plain draw.
  bool Empty() const { return constraints_.empty(); }
  // In German, what counting alone forbids (more learners kept apart than groups, more kept
  // together than a group holds, two learners both together and apart, new partners for a group
  // larger than the number of groups), dealt into that many groups; empty when a layout may
  // exist.
  std::string Impossible(int groups) const;
  // The first rule the layout breaks (groupOf: each learner's group), or -1.
  int FirstBroken(const std::vector<int>& groupOf) const;
  // In German, the rule of that number, as the teacher would loosen it.
  std::string Describe(int constraint) const;

 private:
  struct Constraint {
    RuleKind kind;             // new partners is a set of learners kept apart, pair by pair
    std::vector<int> members;  // learners, by their index
    std::string text;
  };
  std::vector<Constraint> constraints_;
  std::vector<std::pair<int, int>> lastPartners_;     // pairs of learners, for new partners
  std::vector<std::vector<std::string>> lastGroups_;  // as far as on the list, for the message
  int partnersConstraint_ = -1;
  int learners_;
};

// The most deals a draw with rules tries before it says which rule to loosen: about 1.2 s on a
// two-core laptop (0.4 µs a deal, bench/group_rules_bench.cpp). A draw that keeps two pairs
// together among 34 in groups of 4 takes about 200,000 on average: this bound fails such a draw one
// time in three million.
constexpr uint64_t kMaxRuleDeals = 3'000'000;
