/*
 * Turns the rules of all classes into table text and back. Writing builds lines of differing
 * lengths, pads them to one width and lets a grid format them; reading has Lines take the padding
 * off again, so that the parsers can tell a line by its first cell and its number of cells.
 * ParseGroupRules checks the first line and hands a file of the first version to
 * ParseFirstVersion. In both, one line that fits no pattern discards the whole file.
 */
#include "draw/rules_store.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "class_list/table_text.h"
#include "platform/string_grid.h"

namespace {
constexpr char kFirstCell[] = "Riegenlos-Regeln", kVersion[] = "2", kFirstVersion[] = "1";
constexpr char kClass[] = "Klasse", kDrawnGroup[] = "Einteilung", kLastGroup[] = "letzte Gruppe";
constexpr char kYes[] = "ja", kNo[] = "nein";

// The words in the file are those of RuleKindText, so a changed text there makes the rule lines of
// saved files unreadable.
std::optional<RuleKind> KindNamed(const std::string& cell) {
  for (RuleKind kind : {RuleKind::kApart, RuleKind::kTogether, RuleKind::kSpread})
    if (cell == RuleKindText(kind)) return kind;
  return std::nullopt;
}

// "1" to "5": how many draws, or which of them; 0 for anything else.
int DrawNumber(const std::string& cell) {
  // One character is compared, so "0", "6" and "12" all give 0, and kMostPartnerDraws has to stay
  // below ten.
  return cell.size() == 1 && cell[0] >= '1' && cell[0] <= '0' + kMostPartnerDraws ? cell[0] - '0'
                                                                                  : 0;
}

// The file's lines, each without the blank cells that pad it to the widest line; where a class
// list's file is a cell, a blank one ("" for the list never saved) stays.
std::optional<std::vector<std::vector<std::string>>> Lines(std::string_view text) {
  TStringGrid grid("Rules");
  try {
    ParseTableText(grid, text, kGroupRulesFile);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  std::vector<std::vector<std::string>> lines;
  for (int row = 0; row < grid.RowCount(); ++row) {
    lines.emplace_back();
    // The parser wants two cells in a class line: »Klasse« and three blanks become »Klasse« and
    // "". Without this exception the blank key would be dropped and the file refused.
    const bool keyed = grid.Cell(0, row) == kClass || grid.Cell(0, row) == kLastGroup;
    for (int col = 0; col < grid.ColCount(); ++col)
      if (!grid.Cell(col, row).empty() || (col == 1 && keyed))
        lines.back().push_back(grid.Cell(col, row));
  }
  return lines;
}

// The first file's rules were the user's, for every class with the names: each now belongs to
// the classes whose kept draw names two of its learners, or to the unsaved list when none does.
std::optional<GroupRules> ParseFirstVersion(const std::vector<std::vector<std::string>>& lines) {
  // The rules wait in a list of their own until all lines are read, because placing them needs the
  // classes' draws, which may stand further down in the file.
  std::vector<GroupRule> rules;
  bool newPartners = false;
  GroupRules read;
  for (size_t line = 1; line < lines.size(); ++line) {
    const std::vector<std::string>& cells = lines[line];
    const std::string kind = cells.empty() ? "" : cells[0];
    if (kind == kNewPartners && cells.size() == 2 && (cells[1] == kYes || cells[1] == kNo)) {
      newPartners = cells[1] == kYes;
    } else if (KindNamed(kind) && KindNamed(kind) != RuleKind::kSpread && cells.size() >= 3) {
      rules.push_back({*KindNamed(kind), {cells.begin() + 1, cells.end()}});
    } else if (kind == kLastGroup && cells.size() >= 3) {
      ClassRules& theClass = read.classes[cells[1]];
      // A class's group lines all go into draw 0, since the lines of this version carry no draw
      // number.
      if (theClass.lastDraws.empty()) theClass.lastDraws.emplace_back();
      theClass.lastDraws[0].emplace_back(cells.begin() + 2, cells.end());
    } else {
      return std::nullopt;
    }
  }
  for (const GroupRule& rule : rules) {
    bool placed = false;
    for (auto& [key, theClass] : read.classes) {
      std::vector<std::string> names;
      for (const auto& group : theClass.lastDraws[0])
        names.insert(names.end(), group.begin(), group.end());
      if (!RuleApplies(rule, names)) continue;
      theClass.rules.push_back(rule);
      placed = true;
    }
    if (!placed) read.classes[""].rules.push_back(rule);
  }
  for (auto& [key, theClass] : read.classes) theClass.newPartners = newPartners;
  // The draws were needed until here to place the rules; with »Neue Partner« off none are kept.
  // Only then are the classes weeded out, since dropping its draw can leave a class with nothing
  // but defaults.
  if (!newPartners)
    for (auto& [key, theClass] : read.classes) theClass.lastDraws.clear();
  std::erase_if(read.classes, [](const auto& entry) { return entry.second == ClassRules{}; });
  return read;
}
}  // namespace

std::string FormatGroupRules(const GroupRules& rules) {
  std::vector<std::vector<std::string>> lines = {{kFirstCell, kVersion}};
  for (const auto& [key, theClass] : rules.classes) {
    lines.push_back({kClass, key});
    lines.push_back(
        {kNewPartners, theClass.newPartners ? kYes : kNo, std::to_string(theClass.partnerDraws)});
    for (const GroupRule& rule : theClass.rules) {
      lines.push_back({RuleKindText(rule.kind)});
      lines.back().insert(lines.back().end(), rule.names.begin(), rule.names.end());
    }
    for (size_t draw = 0; draw < theClass.lastDraws.size(); ++draw)
      for (const std::vector<std::string>& group : theClass.lastDraws[draw]) {
        lines.push_back({kDrawnGroup, std::to_string(draw + 1)});
        lines.back().insert(lines.back().end(), group.begin(), group.end());
      }
  }
  // The grid is a rectangle: lines of 2, 3 and 5 cells become three rows of 5, fifteen cells, with
  // "" filling up the short ones.
  size_t cols = 0;
  for (const auto& line : lines) cols = std::max(cols, line.size());
  std::vector<std::string> cells;
  for (auto& line : lines) {
    line.resize(cols);
    cells.insert(cells.end(), line.begin(), line.end());
  }
  TStringGrid grid("Rules");
  grid.Assign(static_cast<int>(cols), static_cast<int>(lines.size()), std::move(cells));
  return FormatTableText(grid);
}

std::optional<GroupRules> ParseGroupRules(std::string_view text) {
  const std::optional<std::vector<std::vector<std::string>>> lines = Lines(text);
  if (!lines || lines->empty() || (*lines)[0].size() != 2 || (*lines)[0][0] != kFirstCell)
    return std::nullopt;
  if ((*lines)[0][1] == kFirstVersion) return ParseFirstVersion(*lines);
  if ((*lines)[0][1] != kVersion) return std::nullopt;
  GroupRules rules;
  // Points at the class whose lines are being read and is set anew right after each insertion, so
  // it is not used across a change of the container.
  ClassRules* theClass = nullptr;
  for (size_t line = 1; line < lines->size(); ++line) {
    const std::vector<std::string>& cells = (*lines)[line];
    const std::string kind = cells.empty() ? "" : cells[0];
    if (kind == kClass && cells.size() == 2) {
      if (rules.classes.count(cells[1])) return std::nullopt;
      theClass = &rules.classes[cells[1]];
      continue;
    }
    if (!theClass) return std::nullopt;
    if (kind == kNewPartners && cells.size() == 3 && (cells[1] == kYes || cells[1] == kNo) &&
        DrawNumber(cells[2]) > 0) {
      theClass->newPartners = cells[1] == kYes;
      theClass->partnerDraws = DrawNumber(cells[2]);
    } else if (KindNamed(kind) && cells.size() >= 3) {
      theClass->rules.push_back({*KindNamed(kind), {cells.begin() + 1, cells.end()}});
    } else if (kind == kDrawnGroup && cells.size() >= 3 && DrawNumber(cells[1]) > 0) {
      // Numbers count from 1, indices from 0. Group lines numbered 1, 1, 2 put two groups into
      // draw 0 and open draw 1; 1 followed by 3 is refused, as index 2 would leave a gap.
      const size_t draw = static_cast<size_t>(DrawNumber(cells[1]) - 1);
      if (draw > theClass->lastDraws.size()) return std::nullopt;  // the newest comes first
      if (draw == theClass->lastDraws.size()) theClass->lastDraws.emplace_back();
      theClass->lastDraws[draw].emplace_back(cells.begin() + 2, cells.end());
    } else {
      return std::nullopt;
    }
  }
  return rules;
}
