/*
 * Converts the rules to table text and back by way of a temporary grid. The first row identifies
 * the format and its version, and the first cell of each later row says how to read the rest.
 * Writing pads rows with empty cells to a common width, and reading drops those again. One
 * unreadable row makes the whole text count as broken, so no partial rules are returned.
 */
#include "draw/rules_store.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "class_list/table_text.h"
#include "platform/string_grid.h"

namespace {
constexpr char kFirstCell[] = "Riegenlos-Regeln", kVersion[] = "1";
constexpr char kApart[] = "getrennt", kTogether[] = "zusammen", kNewPartners[] = "Neue Partner",
               kLastGroup[] = "letzte Gruppe";
}  // namespace

std::string FormatGroupRules(const GroupRules& rules) {
  std::vector<std::vector<std::string>> lines = {{kFirstCell, kVersion},
                                                 {kNewPartners, rules.newPartners ? "ja" : "nein"}};
  for (const GroupRule& rule : rules.rules) {
    lines.push_back({rule.kind == RuleKind::kApart ? kApart : kTogether});
    lines.back().insert(lines.back().end(), rule.names.begin(), rule.names.end());
  }
  for (const auto& [classKey, layout] : rules.lastDraws)
    for (const std::vector<std::string>& group : layout) {
      // The class key is repeated on each group's row, so reading can gather the groups of a class
      // again in their order.
      lines.push_back({kLastGroup, classKey});
      lines.back().insert(lines.back().end(), group.begin(), group.end());
    }
  size_t cols = 0;
  for (const auto& line : lines) cols = std::max(cols, line.size());
  std::vector<std::string> cells;
  for (auto& line : lines) {
    // The grid takes one flat list of cells, row after row, so a short row would shift all that
    // follow.
    line.resize(cols);
    cells.insert(cells.end(), line.begin(), line.end());
  }
  TStringGrid grid("Rules");
  grid.Assign(static_cast<int>(cols), static_cast<int>(lines.size()), std::move(cells));
  return FormatTableText(grid);
}

std::optional<GroupRules> ParseGroupRules(std::string_view text) {
  TStringGrid grid("Rules");
  try {
    ParseTableText(grid, text, kGroupRulesFile);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (grid.RowCount() < 1 || grid.ColCount() < 2 || grid.Cell(0, 0) != kFirstCell ||
      grid.Cell(1, 0) != kVersion)
    return std::nullopt;
  GroupRules rules;
  for (int row = 1; row < grid.RowCount(); ++row) {
    std::vector<std::string> cells;
    // An empty class key must keep its place. If it were dropped from a row with Anna and Ben,
    // Anna would be taken for the key.
    for (int col = 0; col < grid.ColCount(); ++col)
      if (!grid.Cell(col, row).empty() || (col == 1 && grid.Cell(0, row) == kLastGroup))
        cells.push_back(grid.Cell(col, row));
    const std::string kind = cells.empty() ? "" : cells[0];
    if (kind == kNewPartners && cells.size() == 2 && (cells[1] == "ja" || cells[1] == "nein")) {
      rules.newPartners = cells[1] == "ja";
    } else if ((kind == kApart || kind == kTogether) && cells.size() >= 3) {
      rules.rules.push_back({kind == kApart ? RuleKind::kApart : RuleKind::kTogether,
                             std::vector<std::string>(cells.begin() + 1, cells.end())});
    } else if (kind == kLastGroup && cells.size() >= 3) {
      rules.lastDraws[cells[1]].emplace_back(cells.begin() + 2, cells.end());
    } else {
      return std::nullopt;
    }
  }
  return rules;
}
