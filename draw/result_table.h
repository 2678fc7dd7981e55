#pragma once
// The result table at rest: a caption column and 34 name columns, 17 rows.
constexpr int kResultRows = 17;
constexpr int kResultCols = 35;
