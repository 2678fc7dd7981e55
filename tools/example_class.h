#pragma once
// The class the README's pictures show: 24 learners, one absent today, groups of three drawn.
#include "app/unit1.h"

inline void DrawExampleClass(TForm1& form) {
  const char* names[] = {"Anna",   "Ben",   "Clara", "David", "Emil", "Fatma", "Greta", "Hakan",
                         "Ida",    "Jonas", "Kira",  "Leon",  "Mia",  "Noah",  "Olga",  "Paul",
                         "Quirin", "Rosa",  "Sami",  "Tara",  "Uwe",  "Vera",  "Wim",   "Yara"};
  int row = 0;
  for (const char* name : names) form.StringGrid1.SetCell(1, row++, name);
  form.StringGrid1.SetCell(0, 3, "");  // absent today
  form.Button1.Click();
}
