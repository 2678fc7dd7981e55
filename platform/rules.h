#pragma once
// "Regeln": the rules "Gruppen bilden" keeps to, and the dialog that edits them, as plain data for
// every front end to show. A window offers the dialog through TForm::OnRulesOpen; the draw that
// keeps the rules is draw/group_rules.h.
#include <map>
#include <string>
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

// Names as a list in a sentence: "Anna, Ben, Cem".
std::string NameList(const std::vector<std::string>& names);
// As the dialog lists it: "getrennt: Anna, Ben".
std::string RuleText(const GroupRule& rule);
// Whether the rule has a say for a class: two or more of its names are on the list. Others are
// shown greyed and ignored.
bool RuleApplies(const GroupRule& rule, const std::vector<std::string>& classNames);

// The dialog's texts.
constexpr char kRulesMenuEntry[] = "Regeln … (Strg+R)";
constexpr char kRulesTitle[] = "Regeln für die Gruppen";
constexpr char kRulesLearners[] = "Anwesende Lernende";
constexpr char kRulesList[] = "Regeln";
constexpr char kRulesApart[] = "getrennt";
constexpr char kRulesTogether[] = "zusammen";
constexpr char kRulesRemove[] = "Entfernen";
constexpr char kRulesNewPartners[] = "Neue Partner";
constexpr char kRulesClearAll[] = "Alle Regeln löschen";
constexpr char kRulesOk[] = "OK";
constexpr char kRulesCancel[] = "Abbrechen";

// What the dialog edits: a copy of the rules, for the present learners of the class list. The
// front end shows Learners() to tick, Lines() as the list of rules, and passes the teacher's
// choices back; OK hands Rules() to the window, Abbrechen drops the copy.
class RulesEditor {
 public:
  struct Line {
    std::string text;
    bool applies;  // else shown greyed: fewer than two of its names are on today's list
  };

  RulesEditor(GroupRules rules, std::vector<std::string> learners);

  const std::vector<std::string>& Learners() const { return learners_; }
  std::vector<Line> Lines() const;
  // A rule of the ticked learners; in German why none was made (fewer than two ticked, or the
  // same rule is there already), else empty.
  std::string Add(RuleKind kind, const std::vector<std::string>& ticked);
  void Remove(size_t line);
  void SetNewPartners(bool on) { rules_.newPartners = on; }
  bool NewPartners() const { return rules_.newPartners; }
  // Every rule and every class's remembered last draw.
  void ClearAll();
  const GroupRules& Rules() const { return rules_; }

 private:
  GroupRules rules_;
  std::vector<std::string> learners_;
};
