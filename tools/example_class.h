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

// A full class of 34 with names of everyday lengths, in groups of four: the Tafelansicht's
// picture and its measured sizes.
inline void DrawFullClass(TForm1& form) {
  const char* names[] = {
      "Anna Schmidt", "Ben Yilmaz",     "Clara Wagner",   "David Nowak", "Emil Becker",
      "Fatma Demir",  "Greta Hoffmann", "Hakan Öztürk",   "Ida Schulz",  "Jonas Keller",
      "Kira Braun",   "Leon Fischer",   "Mia Zimmermann", "Noah Krüger", "Olga Petrova",
      "Paul Weber",   "Quirin Huber",   "Rosa Lange",     "Sami Haddad", "Tara Vogel",
      "Uwe Roth",     "Vera Kowalski",  "Wim de Vries",   "Yara Nasser", "Zoë Martin",
      "Jörg Weiß",    "Lea Schäfer",    "Max Wolf",       "Nina Jung",   "Ole Hansen",
      "Pia Neumann",  "Tim Schwarz",    "Lina Richter",   "Finn Koch"};
  int row = 0;
  for (const char* name : names) form.StringGrid1.SetCell(1, row++, name);
  form.Edit1.SetText("4");
  form.Button1.Click();
}
