#pragma once
// The automation calls "Export Excel" makes, as the recording servers write them.
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

// Starting the application, a new workbook, its first sheet activated.
inline const Calls kExportStart = {
    "visible put Bool(true)",    "Workbooks method|get", "Add method",
    "ActiveWorkbook method|get", "WorkSheets get I1(1)", "Activate method"};

// The eight calls that copy one cell to a sheet position.
inline Calls CopyCell(int sheetRow, int sheetCol, const std::string& text) {
  const std::string chain = "ActiveWorkbook method|get";
  const std::string cells =
      "Cells get I4(" + std::to_string(sheetRow) + "),I4(" + std::to_string(sheetCol) + ")";
  return {chain, "WorkSheets get I1(1)", cells, "Value put Str&(" + text + ")",
          chain, "WorkSheets get I1(1)", cells, "BorderAround method I1(1),I1(2),I1(1)"};
}
