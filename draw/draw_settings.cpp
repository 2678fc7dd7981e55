// The method and the number field, and "Reihenfolge auslosen".
#include "app/unit1.h"
#include "draw/result_table.h"
#include "platform/convert.h"
#include "platform/errors.h"

// Only digits and backspace can be typed into the number field.
void TForm1::Edit1KeyPress(TObject*, char& Key) {
  if (Key != '\b' && (Key < '0' || Key > '9')) Key = 0;
}

// Keeps the number within 1 to 15, and at least 2 for a group size. Each correction runs these
// rules again, nested; a text that is no number is left as it is.
void TForm1::Edit1Change(TObject*) {
  try {
    if (StrToInt(Edit1.Text()) < 1) Edit1.SetText("1");
    if (StrToInt(Edit1.Text()) > 15) Edit1.SetText("15");
    if (RadioButton1.Checked() && StrToInt(Edit1.Text()) < 2) Edit1.SetText("2");
  } catch (const std::exception&) {
  }
}

// A group size of 1 makes no groups: raise it to 2. The value counts, so "01" is raised too.
void TForm1::RadioButton1Click(TObject*) {
  try {
    if (StrToInt(Edit1.Text()) < 2) Edit1.SetText("2");
  } catch (const EConvertError&) {
  }
}

// One random order of all present learners, in row 0 of the result table.
void TForm1::Button4Click(TObject*) {
  RadioButton2.SetChecked(true);
  Edit1.SetText("1");
  services_.clock->Sleep(1000);  // the teacher sees the draw take its time
  SetOutputButtonsEnabled(true);
  Button1.Click();
  StringGrid2.SetCell(0, 0, kOrderCaption);
}
