#pragma once
// The result table at rest: a caption column and 34 name columns, 17 rows.
#include <string>

class TStringGrid;

constexpr int kResultRows = 17;
constexpr int kResultCols = 35;

// One row of the result as a screen reader says it: "Gruppe 1: Anna, Ben, Cem" (each cell's
// shown part).
std::string ResultRowText(const TStringGrid& result, int row);
