#pragma once
// The Tafelansicht's layout of the result table, which the window offers its front end.
#include <optional>

#include "platform/board.h"
#include "platform/string_grid.h"

// The groups of the result table (row after row; a group's names are its filled cells from
// column 1 on; its caption is column 0 without the trailing ": "), as cards on a screen of the
// given size. Groups without a name are left out. After "Reihenfolge auslosen" (row 0 captioned
// "Reihenfolge:") the one group is the order, its names numbered "1. ", "2. ", …
BoardLayout LayOutBoard(const TStringGrid& result, int width, int height,
                        const BoardMeasure& measure);
// The layout at one name size; nothing when a name or a card does not fit at that size.
std::optional<BoardLayout> LayOutBoardAt(const TStringGrid& result, int width, int height,
                                         const BoardMeasure& measure, int nameSize);
