/*
 * Reads the exported text back from disk and checks a restored result table cell by cell: group
 * captions in column 0, the given names at their places, and no other cell filled.
 */
#pragma once
// A window whose outputs go to a folder of the test's own, the current folder meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "temp_dir.h"

class TextExportTest : public FormTest {
 protected:
  std::string ExportFile() { return ReadFile(dir / "Gruppeneinteilung.txt"); }
  void ExpectRestoredWith(const std::vector<Name>& names) {
    ASSERT_EQ(form.StringGrid2.RowCount(), 17);
    ASSERT_EQ(form.StringGrid2.ColCount(), 35);
    for (int row = 0; row < 17; ++row)
      EXPECT_EQ(form.StringGrid2.Cell(0, row), "Gruppe " + std::to_string(row + 1) + ": ");
    int filled = 0;
    for (int col = 1; col < 35; ++col)
      for (int row = 0; row < 17; ++row) filled += !form.StringGrid2.Cell(col, row).empty();
    EXPECT_EQ(filled, static_cast<int>(names.size()));
    for (const Name& n : names) EXPECT_EQ(form.StringGrid2.Cell(n.col, n.row), n.text);
  }

  TempDir dir;
  // Declared after dir, so it is destroyed first: the process leaves the folder before dir removes
  // it.
  CurrentFolder here{dir.Path()};
};
