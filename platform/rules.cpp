/*
 * Turns group rules into text, decides whether they apply to a class, and edits a private copy of
 * them for a dialog. Changes stay in the editor until its owner takes the result from Rules().
 */
#include "platform/rules.h"

#include <algorithm>

std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::string RuleText(const GroupRule& rule) {
  return std::string(rule.kind == RuleKind::kApart ? kRulesApart : kRulesTogether) + ": " +
         NameList(rule.names);
}

// With Anna, Cem and Dana on the list, a rule for Anna, Ben and Cem counts two names and applies;
// with Anna alone it does not.
bool RuleApplies(const GroupRule& rule, const std::vector<std::string>& classNames) {
  const auto onList = [&](const std::string& name) {
    return std::find(classNames.begin(), classNames.end(), name) != classNames.end();
  };
  return std::count_if(rule.names.begin(), rule.names.end(), onList) >= 2;
}

RulesEditor::RulesEditor(GroupRules rules, std::vector<std::string> learners)
    : rules_(std::move(rules)), learners_(std::move(learners)) {}

std::vector<RulesEditor::Line> RulesEditor::Lines() const {
  std::vector<Line> lines;
  for (const GroupRule& rule : rules_.rules)
    lines.push_back({RuleText(rule), RuleApplies(rule, learners_)});
  return lines;
}

// Repeated names are dropped before counting, so Anna ticked twice is still one learner. Equality
// covers the kind and the names in their order. A refusal leaves the rules unchanged.
std::string RulesEditor::Add(RuleKind kind, const std::vector<std::string>& ticked) {
  std::vector<std::string> names;
  for (const std::string& name : ticked)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  if (names.size() < 2) return "Bitte mindestens zwei Lernende ankreuzen.";
  const GroupRule rule{kind, std::move(names)};
  if (std::find(rules_.rules.begin(), rules_.rules.end(), rule) != rules_.rules.end())
    return "Diese Regel gibt es schon.";
  rules_.rules.push_back(rule);
  return {};
}

void RulesEditor::Remove(size_t line) {
  if (line < rules_.rules.size()) rules_.rules.erase(rules_.rules.begin() + line);
}

// Also switches new partners off; the learners stay.
void RulesEditor::ClearAll() {
  rules_ = GroupRules{};
}
