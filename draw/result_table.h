#pragma once
// The result table at rest: a caption column and 34 name columns, 17 rows.
#include <string>

class TStringGrid;

constexpr int kResultRows = 17;
constexpr int kResultCols = 35;

// The captions the draws write into column 0, which the board and the screen reader read back:
// "Reihenfolge auslosen" puts kOrderCaption over row 0, "Gruppen bilden" GroupCaption(row).
constexpr char kOrderCaption[] = "Reihenfolge:";
std::string GroupCaption(int row);  // "Gruppe 1: " for row 0

// One row of the result as a screen reader says it: "Gruppe 1: Anna, Ben, Cem" (each cell's
// shown part).
std::string ResultRowText(const TStringGrid& result, int row);
