/*
 * Turns a class's rules into sets of learner indices, tests layouts against them and words the
 * message when rules conflict. The constructor resolves names to indices once, and Problem sorts
 * the resulting sets by kind into a LayoutProblem. Keeps checks one finished layout against the
 * problem stored at construction, while the conflict search builds smaller problems from chosen
 * rules and has LayoutCounter count their layouts. Conflict tries the cheap size checks before it
 * starts that search.
 */
#include "draw/group_rules.h"

#include <algorithm>

std::string Enumeration(const std::vector<std::string>& items) {
  std::string list;
  for (size_t i = 0; i < items.size(); ++i)
    list += (i == 0 ? "" : i + 1 == items.size() ? " und " : ", ") + items[i];
  return list;
}

std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

const char* RuleKindText(RuleKind kind) {
  return kind == RuleKind::kApart      ? kRulesApart
         : kind == RuleKind::kTogether ? kRulesTogether
                                       : kRulesSpread;
}

std::string RuleText(const GroupRule& rule) {
  return std::string(RuleKindText(rule.kind)) + ": " + NameList(rule.names);
}

// Counts names of the rule, not learners: two learners who share one listed name still count as
// one. With fewer than two names on the list the rule is left out of the draw.
bool RuleApplies(const GroupRule& rule, const std::vector<std::string>& classNames) {
  const auto onList = [&](const std::string& name) {
    return std::find(classNames.begin(), classNames.end(), name) != classNames.end();
  };
  return std::count_if(rule.names.begin(), rule.names.end(), onList) >= 2;
}

// The first groups take the remainder: 14 learners in 4 groups give 4, 4, 3, 3, the same sizes as
// dealing them round in turn. With 0 groups the loop never divides and the result is empty.
std::vector<int> GroupSizes(int learners, int groups) {
  std::vector<int> sizes;
  for (int group = 0; group < groups; ++group)
    sizes.push_back(learners / groups + (group < learners % groups ? 1 : 0));
  return sizes;
}

LayoutCount DistinctLayouts(LayoutCount numberedLayouts, const std::vector<int>& groupSizes) {
  // Groups of one size with learners in them can swap their numbers; empty groups cannot.
  std::map<int, int> groupsOfSize;
  for (int size : groupSizes)
    if (size > 0) ++groupsOfSize[size];
  // Divides by the factorial of each number of equal groups: sizes 4, 4, 4, 3, 3 give 2 * 3 and
  // then 2, so 12 numbered layouts count as one.
  for (const auto& [size, groups] : groupsOfSize)
    for (int n = 2; n <= groups; ++n) numberedLayouts /= static_cast<unsigned>(n);
  return numberedLayouts;
}

namespace {
// Up to so many rules, every pair of them is tried for a conflict.
constexpr size_t kPairedRules = 12;

std::string Quoted(const std::string& text) {
  return "»" + text + "«";
}

// The learners of the draw who bear one of the names.
std::vector<int> LearnersNamed(const std::vector<std::string>& learners,
                               const std::vector<std::string>& names) {
  // Indices come out ascending and without repeats. Learners with the same name are all found, so
  // a rule naming one of them binds each of them.
  std::vector<int> found;
  for (int i = 0; i < static_cast<int>(learners.size()); ++i)
    if (std::find(names.begin(), names.end(), learners[i]) != names.end()) found.push_back(i);
  return found;
}
}  // namespace

RuleCheck::RuleCheck(const ClassRules& rules, const std::vector<std::string>& learners)
    : learners_(static_cast<int>(learners.size())) {
  // The source is the rule's position in the class's own list, which stays right when rules before
  // it are skipped here.
  for (size_t r = 0; r < rules.rules.size(); ++r)
    if (RuleApplies(rules.rules[r], learners))
      rules_.push_back({rules.rules[r].kind,
                        {LearnersNamed(learners, rules.rules[r].names)},
                        RuleText(rules.rules[r]),
                        static_cast<int>(r)});
  if (rules.newPartners) {
    // Source -1 tells these sets from a rule the user set: Problem files them under formerGroups
    // although their kind is kApart.
    Rule partners{RuleKind::kApart, {}, kNewPartners, -1};
    const size_t draws = std::min(rules.lastDraws.size(), static_cast<size_t>(rules.partnerDraws));
    // RememberDraw puts the latest draw first, so the sets run from newest to oldest. CountedDraw
    // relies on this when it shortens formerGroups from the end to drop the oldest.
    for (size_t draw = 0; draw < draws; ++draw)
      for (const std::vector<std::string>& group : rules.lastDraws[draw]) {
        std::vector<int> members = LearnersNamed(learners, group);
        if (members.size() >= 2) partners.sets.push_back(std::move(members));
      }
    if (!partners.sets.empty()) rules_.push_back(std::move(partners));
  }
  // Needs the finished rules_, and unitOf_ needs all_, so both come last. The sizes stay empty
  // because Keeps is told the number of groups by its caller.
  all_ = Problem({});
  unitOf_ = TogetherUnits(all_);
}

// Expects for each learner a group from 0 to groups - 1, in the order of the names given to the
// constructor.
bool RuleCheck::Keeps(const std::vector<int>& groupOf, int groups) const {
  const LayoutProblem& problem = all_;
  const std::vector<int>& unitOf = unitOf_;
  // With unitsExempt, former partners in the same unit may meet again; otherwise "Neue Partner"
  // would contradict a rule that keeps them together. Apart rules get no such exemption.
  const auto meetOnlyAsUnits = [&](const std::vector<int>& set, bool unitsExempt) {
    for (size_t a = 0; a < set.size(); ++a)
      for (size_t b = a + 1; b < set.size(); ++b)
        if (groupOf[set[a]] == groupOf[set[b]] &&
            !(unitsExempt && unitOf[set[a]] == unitOf[set[b]]))
          return false;
    return true;
  };
  for (const std::vector<int>& set : problem.together)
    for (int member : set)
      if (groupOf[member] != groupOf[set.front()]) return false;
  for (const std::vector<int>& set : problem.apart)
    if (!meetOnlyAsUnits(set, false)) return false;
  for (const std::vector<int>& set : problem.formerGroups)
    if (!meetOnlyAsUnits(set, true)) return false;
  for (const std::vector<int>& set : problem.spread) {
    // Empty groups count as 0: four learners over three groups pass as 2, 1, 1 but fail as 2, 2,
    // 0.
    std::vector<int> inGroup(groups, 0);
    for (int member : set) ++inGroup[groupOf[member]];
    const auto [fewest, most] = std::minmax_element(inGroup.begin(), inGroup.end());
    if (*most - *fewest > 1) return false;
  }
  return true;
}

// An empty used takes all rules; otherwise it needs one flag for each entry of rules_, in the same
// order.
LayoutProblem RuleCheck::Problem(const std::vector<int>& groupSizes,
                                 const std::vector<bool>& used) const {
  LayoutProblem problem;
  problem.groupSizes = groupSizes;
  problem.learners = learners_;
  for (size_t r = 0; r < rules_.size(); ++r) {
    if (!used.empty() && !used[r]) continue;
    const Rule& rule = rules_[r];
    auto& into = rule.kind == RuleKind::kTogether ? problem.together
                 : rule.kind == RuleKind::kSpread ? problem.spread
                 : rule.source < 0                ? problem.formerGroups
                                                  : problem.apart;
    into.insert(into.end(), rule.sets.begin(), rule.sets.end());
  }
  return problem;
}

// Looks at one rule at a time and only compares numbers, so an empty answer does not mean that the
// rules can be kept.
std::string RuleCheck::PlainlyImpossible(const std::vector<int>& groupSizes) const {
  const int filledGroups = static_cast<int>(
      std::count_if(groupSizes.begin(), groupSizes.end(), [](int s) { return s > 0; }));
  const int largestGroup =
      groupSizes.empty() ? 0 : *std::max_element(groupSizes.begin(), groupSizes.end());
  for (const Rule& rule : rules_) {
    if (rule.source < 0) continue;  // "Neue Partner"
    // A rule of the user has exactly one set, so front() exists and holds all its learners.
    const int count = static_cast<int>(rule.sets.front().size());
    if (rule.kind == RuleKind::kApart && count > filledGroups)
      return "Die Regel " + Quoted(rule.text) + " braucht " + std::to_string(count) +
             " Gruppen, es gibt aber nur " + std::to_string(filledGroups) + ".";
    if (rule.kind == RuleKind::kTogether && count > largestGroup)
      return "Die Regel " + Quoted(rule.text) + " nennt " + std::to_string(count) +
             " Lernende, eine Gruppe hat aber höchstens " + std::to_string(largestGroup) +
             " Plätze.";
  }
  return {};
}

std::vector<bool> RuleCheck::FewestConflicting(const std::vector<int>& groupSizes) const {
  const auto provenImpossible = [&](const std::vector<bool>& used) {
    // A count that was given up proves nothing and is treated like a possible layout, so no rule
    // is blamed without proof.
    const std::optional<LayoutCount> count = LayoutCounter(Problem(groupSizes, used)).Count();
    return count && *count == 0;
  };
  const size_t count = rules_.size();
  std::vector<bool> all(count, true);
  if (!provenImpossible(all)) return std::vector<bool>(count, false);
  // The fewest rules that conflict: one alone, or two, tried in turn where that is quick; else
  // each rule that the others conflict without is left out, so that what stays conflicts and
  // without any one of it the rest may not.
  std::optional<std::vector<bool>> fewest;
  // Called with a equal to b it tests a single rule. Once a conflict is found, further calls skip
  // the costly count.
  const auto tryRules = [&](size_t a, size_t b) {
    std::vector<bool> used(count, false);
    used[a] = used[b] = true;
    if (!fewest && provenImpossible(used)) fewest = used;
  };
  for (size_t a = 0; a < count; ++a) tryRules(a, a);
  // At 12 rules this is at most 66 pairs.
  for (size_t a = 0; count <= kPairedRules && a < count; ++a)
    for (size_t b = a + 1; b < count; ++b) tryRules(a, b);
  std::vector<bool> used = fewest ? *fewest : all;
  // After each step the rules still in used are proven to conflict: a rule whose removal breaks
  // that proof is put back.
  for (size_t r = 0; !fewest && r < count; ++r) {
    used[r] = false;
    if (!provenImpossible(used)) used[r] = true;
  }
  return used;
}

// Gives positions in the class's rule list, with -1 for "Neue Partner", and nothing when no
// conflict could be proven.
std::vector<int> RuleCheck::ConflictingRules(const std::vector<int>& groupSizes) const {
  const std::vector<bool> used = FewestConflicting(groupSizes);
  std::vector<int> sources;
  for (size_t r = 0; r < rules_.size(); ++r)
    if (used[r]) sources.push_back(rules_[r].source);
  return sources;
}

std::string RuleCheck::Conflict(const std::vector<int>& groupSizes) const {
  std::string plain = PlainlyImpossible(groupSizes);
  if (!plain.empty()) return plain;
  const std::vector<bool> used = FewestConflicting(groupSizes);
  std::vector<std::string> named;
  for (size_t r = 0; r < rules_.size(); ++r)
    if (used[r]) named.push_back(Quoted(rules_[r].text));
  const std::string groups =
      groupSizes.size() == 1 ? "einer Gruppe" : std::to_string(groupSizes.size()) + " Gruppen";
  if (named.empty())  // proven by looser rules, too much to count to name them
    return "Die Regeln lassen sich mit " + groups + " nicht alle zugleich einhalten.";
  if (named.size() == 1)
    return "Die Regel " + named[0] + " lässt sich mit " + groups + " nicht einhalten.";
  return "Die Regeln " + Enumeration(named) + " lassen sich mit " + groups +
         " nicht zugleich einhalten.";
}
