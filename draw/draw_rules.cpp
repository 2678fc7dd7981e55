// The rules of the draw as the window holds them: read from the user's file at the start and
// again before each change, which changes there only what this window changed.
#include <exception>

#include "app/unit1.h"
#include "class_list/class_list.h"
#include "draw/rules_form.h"
#include "draw/rules_store.h"
#include "platform/errors.h"
#include "platform/system.h"

std::vector<std::string> TForm1::ClassNames() const {
  std::vector<std::string> names;
  for (int row = 0; row < kClassListRows; ++row)
    if (IsPresentLearner(StringGrid1, row)) names.push_back(StringGrid1.Cell(1, row));
  return names;
}

const ClassRules& TForm1::ClassListRules() const {
  static const ClassRules kNone;
  const auto found = rules.classes.find(classListKey_);
  return found == rules.classes.end() ? kNone : found->second;
}

void TForm1::OpenRules() {
  ReadRules();  // what another window set meanwhile
  TRulesForm dialog(ClassListRules(), ClassNames(), DrawnGroupSizes(), UnfitNumberNote());
  if (dialog.ShowModal() == mrOk) SetRules(dialog.Rules());
}

void TForm1::SetRules(const ClassRules& changed) {
  rulesProblem_.clear();  // rules set anew replace a file that could not be read
  KeepRules([&](GroupRules& all) {
    ClassRules& mine = all.classes[classListKey_];
    mine.rules = changed.rules;
    mine.newPartners = changed.newPartners;
    mine.partnerDraws = changed.partnerDraws;
    if (!mine.newPartners) mine.lastDraws.clear();  // pupils' names only while they are needed
  });
}

// The groups as drawn, for "Neue Partner" next time, while the class has it on.
void TForm1::RememberDraw() {
  if (drawingOrder_ || !ClassListRules().newPartners) return;
  GroupLayout layout;
  for (int row = 0; row < StringGrid2.RowCount(); ++row) {
    std::vector<std::string> group;
    for (int col = 1; col < StringGrid2.ColCount(); ++col)
      if (!StringGrid2.Cell(col, row).empty()) group.push_back(StringGrid2.Cell(col, row));
    if (!group.empty()) layout.push_back(std::move(group));
  }
  KeepRules([&](GroupRules& all) {
    ClassRules& mine = all.classes[classListKey_];
    if (!mine.newPartners) return;  // another window turned it off
    mine.lastDraws.insert(mine.lastDraws.begin(), std::move(layout));
    if (mine.lastDraws.size() > kMostPartnerDraws) mine.lastDraws.resize(kMostPartnerDraws);
  });
}

// A list saved under a new name is the same class: its rules go along. The never saved list's
// rules move, the saved one's stay with its old file, which still holds that class.
void TForm1::TakeRulesAlong(const std::string& fromKey) {
  if (fromKey == classListKey_) return;
  KeepRules([&](GroupRules& all) {
    const auto from = all.classes.find(fromKey);
    if (from == all.classes.end()) {  // a list saved over another's file: its rules went with it
      all.classes.erase(classListKey_);
      return;
    }
    all.classes[classListKey_] = from->second;
    if (fromKey.empty()) all.classes.erase(from);
  });
}

std::string TForm1::RulesFile() const {
  const std::string folder = services_.folders ? services_.folders->Config() : "";
  return folder.empty() ? folder : folder + kGroupRulesFile;
}

void TForm1::ReadRules() {
  if (std::optional<GroupRules> read = ReadRulesFile(true)) rules = std::move(*read);
}

std::optional<GroupRules> TForm1::ReadRulesFile(bool noFileIsProblem) {
  const std::string file = RulesFile();
  std::error_code error;
  if (file.empty() || !rulesProblem_.empty() || !std::filesystem::exists(PathFromUtf8(file), error))
    return std::nullopt;
  // The file as this window last read or wrote it holds what the window holds: a large one is
  // not parsed again for every draw.
  const FileStamp stamp = StampOf(file);
  if (stamp && stamp == rulesFileSeen_) return rules;
  std::optional<GroupRules> read;
  try {
    read = ParseGroupRules(ReadRegularFile(file, kMaxGroupRulesBytes));
    rulesFileSeen_ = stamp;
  } catch (const EFOpenError&) {
    if (!noFileIsProblem) return std::nullopt;  // a folder or a pipe there: writing says so
  } catch (const std::exception&) {
  }
  if (read) return read;
  // The file stays as it is until the teacher sets rules anew: it may be mended by hand.
  rulesProblem_ = "Die gespeicherten Regeln in »" + file +
                  "« lassen sich nicht lesen. Riegenlos lost ohne Regeln, bis Sie unter "
                  "»Regeln« (Strg+R) neue festlegen.";
  return std::nullopt;
}

// Like the window's state: a file that cannot be written is named to the teacher once. Before
// the change the file is read again, so that another window's changes stay; a change that would
// make the file larger than it may be read back is not made.
void TForm1::KeepRules(const std::function<void(GroupRules&)>& change) {
  const bool readBefore = rulesProblem_.empty();
  const GroupRules stored = ReadRulesFile(false).value_or(rules);
  if (readBefore && !rulesProblem_.empty()) TellNotKept(rulesNotKeptTold_, rulesProblem_);
  GroupRules changed = stored;
  change(changed);
  std::erase_if(changed.classes, [](const auto& entry) { return entry.second == ClassRules{}; });
  if (changed == stored) {  // nothing to write: no file made for nothing
    rules = std::move(changed);
    return;
  }
  const std::string file = RulesFile();
  if (file.empty() || !rulesProblem_.empty()) {
    rules = std::move(changed);  // kept while the program runs
    return;
  }
  const std::string text = FormatGroupRules(changed);
  if (text.size() > kMaxGroupRulesBytes) {
    TellNotKept(rulesTooLargeTold_,
                "Riegenlos kann sich diese Änderung der Regeln oder diese Einteilung für »Neue "
                "Partner« nicht merken: »" +
                    file + "« würde größer als " + std::to_string(kMaxGroupRulesBytes >> 20) +
                    " MiB, mehr als Riegenlos wieder liest.");
    return;
  }
  rules = std::move(changed);
  try {
    FileReplacement replacement(file, FileReplacement::Links::kReplace,
                                FileReplacement::Readers::kOwner);
    replacement.Write(text);
    replacement.Commit();
    rulesFileSeen_ = StampOf(file);
  } catch (const std::exception& error) {
    TellNotKept(rulesNotKeptTold_,
                "Riegenlos kann die Regeln nicht in »" + file +
                    "« sichern: " + WhyNotWritten(error) +
                    ".\r\n\r\nSie gelten, bis Riegenlos endet; nach einem Neustart fehlen sie und "
                    "die Einteilungen, die »Neue Partner« kennt. Riegenlos versucht es bei "
                    "jeder Änderung wieder.");
  }
}
