#pragma once
// The Tafelansicht's layout of the result table, which the window offers its front end.
#include <optional>
#include <string>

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

// The whole view on a screen of the given size and DPI: the buttons "Neu auslosen" and
// "Schließen" in the bottom right corner, 12 mm high (a finger's width), the cards above them, a
// note (why a draw could not run) left of the buttons, and before any draw one line in the
// middle that says how to draw.
BoardLayout LayOutBoardView(const TStringGrid& result, int width, int height, int dpi,
                            const std::string& note, const BoardMeasure& measure);
