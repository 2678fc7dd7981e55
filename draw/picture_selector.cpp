// The slideshow of group pictures; a click on the picture forms groups of the pictured size.
#include <string>

#include "app/unit1.h"

void TForm1::Timer1Timer(TObject*) {
  Image2.SetPicture(std::to_string(PictureCounter));
  if (++PictureCounter > 4) PictureCounter = 1;
}

void TForm1::Image2Click(TObject*) {
  // The picture on show is the one before the counter: 4, 1, 2, 3 show groups of 6, 2, 3, 4.
  static const char* const kGroupSizeByCounter[] = {nullptr, "6", "2", "3", "4"};
  if (PictureCounter >= 1 && PictureCounter <= 4) {
    RadioButton1.SetChecked(true);
    Edit1.SetText(kGroupSizeByCounter[PictureCounter]);
    Button1.Click();
  }
  SetOutputButtonsEnabled(true);
}
