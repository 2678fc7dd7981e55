#pragma once
// "Regeln für die Gruppen": a modal window of the component model that edits a copy of the rules
// for the present learners of the class list. The teacher ticks learners and makes a rule of
// them, removes rules, sets "Neue Partner"; OK ends it with mrOk and Rules() is what the window
// keeps, Abbrechen drops the copy.
#include <string>
#include <vector>

#include "draw/group_rules.h"
#include "platform/form.h"

// The entry that opens it in the class list's context menu.
constexpr char kRulesMenuEntry[] = "Regeln … (Strg+R)";

class TRulesForm : public TForm {
 public:
  TRulesForm(GroupRules rules, std::vector<std::string> learners);

  const GroupRules& Rules() const { return rules_; }

  TLabel LearnersLabel{this, "LearnersLabel"};
  TListBox Learners{this, "Learners"};
  TButton ApartButton{this, "ApartButton"};
  TButton TogetherButton{this, "TogetherButton"};
  TLabel RulesLabel{this, "RulesLabel"};
  TListBox RulesList{this, "RulesList"};
  TButton RemoveButton{this, "RemoveButton"};
  TButton ClearAllButton{this, "ClearAllButton"};
  TLabel Answer{this, "Answer"};
  TCheckBox NewPartnersBox{this, "NewPartnersBox"};
  TButton OkButton{this, "OkButton"};
  TButton CancelButton{this, "CancelButton"};

 private:
  // A rule of the ticked learners; the answer line says why none was made (fewer than two
  // ticked, or the same rule is there already).
  void AddRule(RuleKind kind);
  void RemoveRule();
  // Every rule and every class's remembered last draw.
  void ClearAll();
  // The rules as lines; one about names not on today's list is greyed and says so.
  void ShowRules();

  GroupRules rules_;
  std::vector<std::string> learners_;
};
