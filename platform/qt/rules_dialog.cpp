/*
 * Shows the learners on the left and the rules on the right, and passes what the teacher does to
 * the dialog's own RulesEditor. After a rule is added or removed or all are cleared, ShowRules
 * builds the list anew from the editor's lines, so row n of the list is line n of the editor;
 * removing relies on that. OK and Abbrechen only end the dialog and leave the editor as it is, so
 * the caller must look at the dialog's result before it takes Rules().
 */
#include "platform/qt/rules_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "platform/qt/qt_support.h"

namespace {
QString Text(const char* text) {
  return QString::fromUtf8(text);
}

// A button named for a screen reader by its text.
QPushButton* Button(const char* text, QWidget* parent) {
  auto* button = new QPushButton(Text(text), parent);
  button->setAccessibleName(Text(text));
  button->setAutoDefault(false);  // Return is OK's, wherever the focus is
  return button;
}

// Items as high as their text needs: the style's height, from the face's line metrics, cuts the
// accents of a face that leaves them out.
class TextRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Only the height is raised: a row the style makes taller stays so, and the width is the
    // style's.
    size.setHeight(std::max(size.height(), TextRowHeight(option.font)));
    return size;
  }
};

// A list and the label that names it, as a screen reader hears it.
QListWidget* NamedList(const char* name, QLabel* label, QWidget* parent) {
  auto* list = new QListWidget(parent);
  // A view does not own its delegate; as the list's child it is deleted with the list.
  list->setItemDelegate(new TextRows(list));
  list->setAccessibleName(Text(name));
  label->setBuddy(list);
  return list;
}
}  // namespace

// Tab visits the widgets in the order they are made here, not by their place in the grid below, so
// moving a creation moves its stop.
RulesDialog::RulesDialog(RulesEditor editor, QWidget* parent)
    : QDialog(parent), editor_(std::move(editor)) {
  setWindowTitle(Text(kRulesTitle));
  auto* learnersLabel = new QLabel(Text(kRulesLearners) + ":", this);
  learners_ = NamedList(kRulesLearners, learnersLabel, this);  // Space ticks, as a click does
  for (const std::string& name : editor_.Learners()) {
    // Given the list as parent, the item is appended to it and owned by it.
    auto* item = new QListWidgetItem(QString::fromStdString(name), learners_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    // An item shows a box only once it has a check state, so the unticked one is set too.
    item->setCheckState(Qt::Unchecked);
  }
  auto* apart = Button(kRulesApart, this);
  auto* together = Button(kRulesTogether, this);
  connect(apart, &QPushButton::clicked, this, [this] { AddRule(RuleKind::kApart); });
  connect(together, &QPushButton::clicked, this, [this] { AddRule(RuleKind::kTogether); });
  answer_ = new QLabel(this);
  answer_->setAccessibleName(Text("Hinweis"));

  auto* rulesLabel = new QLabel(Text(kRulesList) + ":", this);
  rules_ = NamedList(kRulesList, rulesLabel, this);
  auto* remove = Button(kRulesRemove, this);
  connect(remove, &QPushButton::clicked, this, [this] {
    // With no current row this is -1, which the cast below would turn into a huge index.
    if (rules_->currentRow() < 0) return;
    editor_.Remove(static_cast<size_t>(rules_->currentRow()));
    ShowRules();
  });
  newPartners_ = new QCheckBox(Text(kRulesNewPartners), this);
  newPartners_->setAccessibleName(Text(kRulesNewPartners));
  newPartners_->setChecked(editor_.NewPartners());
  connect(newPartners_, &QCheckBox::toggled, this, [this](bool on) { editor_.SetNewPartners(on); });
  auto* clearAll = Button(kRulesClearAll, this);
  connect(clearAll, &QPushButton::clicked, this, [this] {
    editor_.ClearAll();
    // If the box was ticked, this fires toggled, which also sets the editor's flag to false.
    newPartners_->setChecked(false);
    ShowRules();
  });

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(Text(kRulesOk), QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(Text(kRulesCancel), QDialogButtonBox::RejectRole);
  ok->setAccessibleName(Text(kRulesOk));
  cancel->setAccessibleName(Text(kRulesCancel));
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(learnersLabel, 0, 0);
  layout->addWidget(rulesLabel, 0, 1);
  layout->addWidget(learners_, 1, 0);
  layout->addWidget(rules_, 1, 1);
  auto* make = new QHBoxLayout;
  make->addWidget(apart);
  make->addWidget(together);
  layout->addLayout(make, 2, 0);
  auto* change = new QHBoxLayout;
  change->addWidget(remove);
  change->addWidget(clearAll);
  layout->addLayout(change, 2, 1);
  layout->addWidget(answer_, 3, 0, 1, 2);
  layout->addWidget(newPartners_, 4, 0, 1, 2);
  layout->addWidget(buttons, 5, 0, 1, 2);
  ShowRules();
  learners_->setFocus();  // the teacher starts by ticking learners
  // With a current row, Space and the arrow keys work at once; an empty list has no row 0.
  if (learners_->count() > 0) learners_->setCurrentRow(0);
}

// Reads the ticked names from the items' texts and lets the editor decide. With Anna alone ticked,
// Add answers with a reason: it is shown, and the tick stays for the teacher to complete. With
// Anna and Ben the answer is empty: the ticks are cleared and the new rule is listed.
void RulesDialog::AddRule(RuleKind kind) {
  std::vector<std::string> ticked;
  for (int row = 0; row < learners_->count(); ++row)
    if (learners_->item(row)->checkState() == Qt::Checked)
      ticked.push_back(learners_->item(row)->text().toStdString());
  const std::string answer = editor_.Add(kind, ticked);
  // Set even when empty, which wipes the reason left by an earlier refusal.
  answer_->setText(QString::fromStdString(answer));
  if (!answer.empty()) return;
  for (int row = 0; row < learners_->count(); ++row)
    learners_->item(row)->setCheckState(Qt::Unchecked);
  ShowRules();
  learners_->setFocus();  // on to the next rule
}

// Clearing deletes the items, so no pointer to one may be kept across this call.
void RulesDialog::ShowRules() {
  rules_->clear();
  for (const RulesEditor::Line& line : editor_.Lines()) {
    auto* item = new QListWidgetItem(QString::fromStdString(line.text), rules_);
    // A rule about names not on today's list: greyed, and said so to a screen reader.
    if (!line.applies) {
      // Only the colour is that of a disabled text: the item stays enabled, so the rule can still
      // be selected and removed.
      item->setForeground(rules_->palette().color(QPalette::Disabled, QPalette::Text));
      item->setData(Qt::AccessibleDescriptionRole, Text("gilt nicht für diese Liste"));
    }
  }
}
