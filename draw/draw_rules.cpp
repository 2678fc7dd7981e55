// The rules of the draw as the window holds them: read from the user's file at the start, kept
// there when the dialog changes them or a draw is remembered.
#include <exception>

#include "app/unit1.h"
#include "class_list/class_list.h"
#include "draw/rules_form.h"
#include "draw/rules_store.h"
#include "platform/system.h"

std::vector<std::string> TForm1::ClassNames() const {
  std::vector<std::string> names;
  for (int row = 0; row < kClassListRows; ++row)
    if (IsPresentLearner(StringGrid1, row)) names.push_back(StringGrid1.Cell(1, row));
  return names;
}

void TForm1::OpenRules() {
  TRulesForm dialog(rules, ClassNames());
  if (dialog.ShowModal() == mrOk) SetRules(dialog.Rules());
}

void TForm1::SetRules(GroupRules changed) {
  rules = std::move(changed);
  rulesProblem_.clear();
  KeepRules();
}

std::string TForm1::RulesFile() const {
  const std::string folder = services_.folders ? services_.folders->Config() : "";
  return folder.empty() ? folder : folder + kGroupRulesFile;
}

void TForm1::ReadRules() {
  const std::string file = RulesFile();
  if (file.empty()) return;
  std::error_code error;
  if (!std::filesystem::exists(PathFromUtf8(file), error)) return;
  std::optional<GroupRules> read;
  try {
    read = ParseGroupRules(ReadRegularFile(file, kMaxGroupRulesBytes));
  } catch (const std::exception&) {
  }
  if (read) {
    rules = std::move(*read);
    return;
  }
  // The file stays as it is until the teacher sets rules anew: it may be mended by hand.
  rulesProblem_ = "Die gespeicherten Regeln in »" + file +
                  "« lassen sich nicht lesen. Riegenlos lost ohne Regeln, bis Sie unter "
                  "»Regeln« (Strg+R) neue festlegen.";
}

// Like the window's state: a file that cannot be written is named to the teacher once.
void TForm1::KeepRules() {
  const std::string file = RulesFile();
  if (file.empty() || !rulesProblem_.empty()) return;
  while (rules.lastDraws.size() > kMaxLastDraws) rules.lastDraws.erase(rules.lastDraws.begin());
  try {
    FileReplacement replacement(file, FileReplacement::Links::kReplace,
                                FileReplacement::Readers::kOwner);
    replacement.Write(FormatGroupRules(rules));
    replacement.Commit();
  } catch (const std::exception& error) {
    TellNotKept(rulesNotKeptTold_,
                "Riegenlos kann die Regeln nicht in »" + file +
                    "« sichern: " + WhyNotWritten(error) +
                    ".\r\n\r\nSie gelten, bis Riegenlos endet; nach einem Neustart fehlen sie und "
                    "die letzten Gruppen, die »Neue Partner« kennt. Riegenlos versucht es bei "
                    "jeder Änderung wieder.");
  }
}
