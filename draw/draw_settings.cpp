// The method and the number field, and "Reihenfolge auslosen".
#include "app/unit1.h"
#include "draw/result_table.h"
#include "platform/convert.h"
#include "platform/errors.h"

namespace {
// The number field's range: groups, and learners per group.
constexpr int kFewestGroups = 1, kFewestPerGroup = 2, kMostInNumber = 15;
}  // namespace

// Only digits and backspace can be typed into the number field.
void TForm1::Edit1KeyPress(TObject*, char& Key) {
  if (Key != '\b' && (Key < '0' || Key > '9')) Key = 0;
}

// Keeps the number within 1 to 15, and at least 2 for a group size. Each correction runs these
// rules again, nested; a text that is no number is left as it is.
void TForm1::Edit1Change(TObject*) {
  try {
    if (StrToInt(Edit1.Text()) < kFewestGroups) Edit1.SetText(std::to_string(kFewestGroups));
    if (StrToInt(Edit1.Text()) > kMostInNumber) Edit1.SetText(std::to_string(kMostInNumber));
    if (RadioButton1.Checked() && StrToInt(Edit1.Text()) < kFewestPerGroup)
      Edit1.SetText(std::to_string(kFewestPerGroup));
  } catch (const std::exception&) {
  }
}

// A group size of 1 makes no groups: raise it to 2. The value counts, so "01" is raised too.
void TForm1::RadioButton1Click(TObject*) {
  try {
    if (StrToInt(Edit1.Text()) < kFewestPerGroup) Edit1.SetText(std::to_string(kFewestPerGroup));
  } catch (const EConvertError&) {
  }
}

std::string TForm1::UnfitNumberNote() const {
  const bool groupCount = RadioButton2.Checked();  // else a group size, as the draw reads it
  const int least = groupCount ? kFewestGroups : kFewestPerGroup;
  try {
    const int32_t number = StrToInt(Edit1.Text());
    if (number >= least && number <= kMostInNumber) return {};
  } catch (const EConvertError&) {
  }
  return std::string("Bitte im Hauptfenster bei »") +
         (groupCount ? "Anzahl Gruppen" : "Gruppenstärke") + "« eine Zahl von " +
         std::to_string(least) + " bis " + std::to_string(kMostInNumber) + " eintragen.";
}

// One random order of all present learners, in row 0 of the result table.
void TForm1::Button4Click(TObject*) {
  RadioButton2.SetChecked(true);
  Edit1.SetText("1");
  services_.clock->Sleep(1000);  // the teacher sees the draw take its time
  SetOutputButtonsEnabled(true);
  drawingOrder_ = true;  // an order keeps to no rules
  Button1.Click();
  drawingOrder_ = false;
  StringGrid2.SetCell(0, 0, kOrderCaption);
}
