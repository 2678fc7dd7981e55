#pragma once
// A column another program copied, as each front end's clipboard test pastes it into the class
// list's second row, and what the list holds then.
#include <gtest/gtest.h>

#include "app/unit1.h"
#include "class_list/class_list.h"

constexpr char kCopiedColumn[] = "Anna\r\nBen\r\n\"Cem\r\nDemir\"\r\n";

inline void ExpectCopiedColumnFromTheSecondRow(const TForm1& form) {
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Name1");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Anna");
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "Ben");
  EXPECT_EQ(form.StringGrid1.Cell(1, 3), "Cem Demir");
  EXPECT_EQ(form.StringGrid1.Cell(0, 3), "4") << "numbered by its row: present";
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
}
