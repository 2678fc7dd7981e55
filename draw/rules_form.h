#pragma once
// "Regeln für die Gruppen": a modal window of the component model that edits a copy of the class
// list's rules for its present learners. The teacher ticks learners and makes a rule of them,
// removes rules, sets "Neue Partner" and how many draws it looks back on; a line says how many
// layouts keep the rules, or which conflict. OK ends it with mrOk and Rules() is what the window
// keeps, Abbrechen drops the copy.
#include <string>
#include <vector>

#include "draw/group_rules.h"
#include "platform/form.h"

// The entry that opens it in the class list's context menu.
constexpr char kRulesMenuEntry[] = "Regeln … (Strg+R)";

class TRulesForm : public TForm {
 public:
  // groupSizes: the draw's as the main window sets it; none, and unfitNumber says why, when its
  // number field cannot be read.
  TRulesForm(ClassRules rules, std::vector<std::string> learners, std::vector<int> groupSizes,
             std::string unfitNumber);

  const ClassRules& Rules() const { return rules_; }

  TLabel LearnersLabel{this, "LearnersLabel"};
  TListBox Learners{this, "Learners"};
  TButton ApartButton{this, "ApartButton"};
  TButton TogetherButton{this, "TogetherButton"};
  TButton SpreadButton{this, "SpreadButton"};
  TLabel RulesLabel{this, "RulesLabel"};
  TListBox RulesList{this, "RulesList"};
  TButton RemoveButton{this, "RemoveButton"};
  TButton ClearAllButton{this, "ClearAllButton"};
  TLabel Answer{this, "Answer"};
  TCheckBox NewPartnersBox{this, "NewPartnersBox"};
  TLabel PartnerDrawsLabel{this, "PartnerDrawsLabel"};
  TEdit PartnerDraws{this, "PartnerDraws"};
  TLabel PartnerDrawsUnit{this, "PartnerDrawsUnit"};
  TLabel LayoutsLine{this, "LayoutsLine"};
  TButton OkButton{this, "OkButton"};
  TButton CancelButton{this, "CancelButton"};

 private:
  // A rule of the ticked learners; the answer line says why none was made (fewer than two
  // ticked, or the same rule is there already).
  void AddRule(RuleKind kind);
  void RemoveRule();
  // Every rule of the class and its kept draws.
  void ClearAll();
  // The rules as lines, one about names not on today's list greyed and saying so; and the line
  // of how many layouts keep them.
  void ShowRules();
  void ShowLayouts();

  ClassRules rules_;
  std::vector<std::string> learners_;
  std::vector<int> groupSizes_;
  std::string unfitNumber_;
};
