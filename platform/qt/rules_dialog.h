#pragma once
// "Regeln für die Gruppen" on Qt: the present learners to tick, "getrennt" and "zusammen" to make
// a rule of them, the rules with "Entfernen", "Neue Partner", "Alle Regeln löschen", OK and
// Abbrechen. The editing is RulesEditor's; the dialog only shows it.
#include <QDialog>

#include "platform/rules.h"

class QCheckBox;
class QLabel;
class QListWidget;

class RulesDialog : public QDialog {
  Q_OBJECT
 public:
  RulesDialog(RulesEditor editor, QWidget* parent);
  const GroupRules& Rules() const { return editor_.Rules(); }

 private:
  void AddRule(RuleKind kind);
  void ShowRules();

  RulesEditor editor_;
  QListWidget* learners_;
  QListWidget* rules_;
  QCheckBox* newPartners_;
  QLabel* answer_;
};
