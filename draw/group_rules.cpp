#include "draw/group_rules.h"

#include <algorithm>
#include <numeric>

std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string RuleText(const GroupRule& rule) {
  return std::string(rule.kind == RuleKind::kApart ? kRulesApart : kRulesTogether) + ": " +
         NameList(rule.names);
}

bool RuleApplies(const GroupRule& rule, const std::vector<std::string>& classNames) {
  const auto onList = [&](const std::string& name) {
    return std::find(classNames.begin(), classNames.end(), name) != classNames.end();
  };
  return std::count_if(rule.names.begin(), rule.names.end(), onList) >= 2;
}

namespace {
std::string Quoted(const std::string& text) {
  return "»" + text + "«";
}

// The learners of the draw who bear one of the names.
std::vector<int> LearnersNamed(const std::vector<std::string>& learners,
                               const std::vector<std::string>& names) {
  std::vector<int> found;
  for (int i = 0; i < static_cast<int>(learners.size()); ++i)
    if (std::find(names.begin(), names.end(), learners[i]) != names.end()) found.push_back(i);
  return found;
}

// Learners kept together, joined where rules share a learner: each learner's representative.
int Root(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}
}  // namespace

int GroupSize(int learners, int groups, int group) {
  return learners / groups + (group < learners % groups ? 1 : 0);
}

RuleCheck::RuleCheck(const GroupRules& rules, const std::string& classKey,
                     const std::vector<std::string>& learners)
    : learners_(static_cast<int>(learners.size())) {
  for (const GroupRule& rule : rules.rules)
    if (RuleApplies(rule, learners))
      constraints_.push_back({rule.kind, LearnersNamed(learners, rule.names), RuleText(rule)});
  const auto last = rules.lastDraws.find(classKey);
  if (!rules.newPartners || last == rules.lastDraws.end()) return;
  for (const std::vector<std::string>& group : last->second) {
    const std::vector<int> members = LearnersNamed(learners, group);
    for (size_t a = 0; a < members.size(); ++a)
      for (size_t b = a + 1; b < members.size(); ++b)
        lastPartners_.emplace_back(members[a], members[b]);
    if (members.size() >= 2) {
      lastGroups_.emplace_back();
      for (int member : members) lastGroups_.back().push_back(learners[member]);
    }
  }
  if (lastPartners_.empty()) return;
  partnersConstraint_ = static_cast<int>(constraints_.size());
  constraints_.push_back({RuleKind::kApart, {}, "Neue Partner"});
}

std::string RuleCheck::Impossible(int groups) const {
  const int filledGroups = std::min(groups, learners_);
  const int largestGroup = learners_ == 0 ? 0 : GroupSize(learners_, groups, 0);
  std::vector<int> parent(learners_);
  std::iota(parent.begin(), parent.end(), 0);
  for (const Constraint& c : constraints_) {
    const int count = static_cast<int>(c.members.size());
    if (c.kind == RuleKind::kApart && count > filledGroups)
      return "Die Regel " + Quoted(c.text) + " braucht " + std::to_string(count) +
             " Gruppen, es gibt aber nur " + std::to_string(filledGroups) + ".";
    if (c.kind == RuleKind::kTogether) {
      if (count > largestGroup)
        return "Die Regel " + Quoted(c.text) + " nennt " + std::to_string(count) +
               " Lernende, eine Gruppe hat aber höchstens " + std::to_string(largestGroup) +
               " Plätze.";
      for (int member : c.members) parent[Root(parent, member)] = Root(parent, c.members[0]);
    }
  }
  std::vector<int> together(learners_, 0);
  for (int i = 0; i < learners_; ++i) ++together[Root(parent, i)];
  for (int i = 0; i < learners_; ++i)
    if (together[i] > largestGroup)
      return "Die Regeln »zusammen« verbinden " + std::to_string(together[i]) +
             " Lernende, eine Gruppe hat aber höchstens " + std::to_string(largestGroup) +
             " Plätze.";
  for (const Constraint& c : constraints_) {
    if (c.kind != RuleKind::kApart) continue;
    for (size_t a = 0; a < c.members.size(); ++a)
      for (size_t b = a + 1; b < c.members.size(); ++b)
        if (Root(parent, c.members[a]) == Root(parent, c.members[b]))
          return "Die Regel " + Quoted(c.text) +
                 " trennt Lernende, die eine Regel »zusammen« zusammenhält.";
  }
  for (const auto& [a, b] : lastPartners_)
    if (Root(parent, a) == Root(parent, b))
      return "»Neue Partner« trennt Lernende, die eine Regel »zusammen« zusammenhält.";
  // Who shared a group last time now need one group each.
  for (const std::vector<std::string>& group : lastGroups_)
    if (static_cast<int>(group.size()) > filledGroups)
      return "»Neue Partner« geht so nicht: " + std::to_string(group.size()) +
             " Lernende waren zuletzt in einer Gruppe (" + NameList(group) +
             "), es gibt aber nur " + std::to_string(filledGroups) + " Gruppen.";
  return {};
}

int RuleCheck::FirstBroken(const std::vector<int>& groupOf) const {
  for (int i = 0; i < static_cast<int>(constraints_.size()); ++i) {
    if (i == partnersConstraint_) {
      for (const auto& [a, b] : lastPartners_)
        if (groupOf[a] == groupOf[b]) return i;
      continue;
    }
    const Constraint& c = constraints_[i];
    if (c.kind == RuleKind::kTogether) {
      for (int member : c.members)
        if (groupOf[member] != groupOf[c.members[0]]) return i;
      continue;
    }
    uint64_t seen = 0;  // a draw has at most 34 groups
    for (int member : c.members) {
      const uint64_t bit = uint64_t{1} << groupOf[member];
      if (seen & bit) return i;
      seen |= bit;
    }
  }
  return -1;
}

std::string RuleCheck::Describe(int constraint) const {
  return constraints_.at(constraint).text;
}
