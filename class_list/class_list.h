#pragma once
// Rules of the class list that more than one handler uses.
#include <string>
#include <string_view>

#include "platform/components.h"
#include "platform/services.h"
#include "platform/string_grid.h"

// The class list's rows that can hold learners.
constexpr int kClassListRows = 34;

// The class list's frame: the panels' light blue while the list is saved, red once it changed.
constexpr TColor kSavedColour = 16644063;
constexpr TColor kUnsavedColour = 255;

constexpr std::string_view kDesignHint = "Bei rotem Rand ist die Klassenliste nicht gespeichert!";
constexpr std::string_view kAbsenceHint =
    "Jemand heute nicht anwesend?  Einfach nur die Nummer entfernen!";

// A row from 0 to 33 whose number and name cells both hold text. Cells the table does not have
// hold no learner.
bool IsPresentLearner(const TStringGrid& list, int row);

// Writes "1" to "34" into the number column, as far as the table has rows.
void NumberRows(TStringGrid& list);

// The content of a new list: the numbers and "Name1" in the first name cell, the cursor on that
// cell, so that the teacher types the class from the first key without overwriting a number.
void WriteNewListContent(TStringGrid& list);

// The widths the class list's columns always return to ("anlegen", a pasted list that had one
// column).
void SetClassListColumnWidths(TStringGrid& list);

// Where the file dialogs start for the program in programFolder: that folder for a build or a copy
// run from a folder of its own that the teacher may write; the teacher's documents folder for an
// installed program (a hidden folder the uninstaller removes, or one where every save would fail).
// Without a documents folder to ask, the program's folder.
std::string ListsFolder(const std::string& programFolder, UserFolders* folders);
