/*
 * Drives the slideshow and its click through the form's controls. PictureCounter is shared by
 * both: a tick shows the picture it names and then moves it on, while a click reads it to choose
 * the group size, draws at once and leaves it as it was.
 */
#include <gtest/gtest.h>

#include <random>

#include "form_fixture.h"

using PictureSelectorTest = FormTest;

TEST_F(PictureSelectorTest, TicksCycleThroughThePictures) {
  EXPECT_EQ(form.Image2.Picture(), "start");
  EXPECT_EQ(PictureCounter, 4);
  const char* shown[] = {"4", "1", "2", "3", "4"};
  const int counter[] = {1, 2, 3, 4, 1};
  for (int tick = 0; tick < 5; ++tick) {
    form.Timer1.UserTick();
    EXPECT_EQ(form.Image2.Picture(), shown[tick]) << tick;
    EXPECT_EQ(PictureCounter, counter[tick]) << tick;
  }
}

TEST_F(PictureSelectorTest, ClickFormsGroupsOfThePicturedSize) {
  // Index 0 is a filler, since the counter runs from 1 to 4.
  const char* sizeByCounter[] = {nullptr, "6", "2", "3", "4"};
  for (int c = 1; c <= 4; ++c) {
    form.MenuItem2.UserClick();  // hides the result, restarts the slideshow
    form.RadioButton2.SetChecked(true);
    PictureCounter = c;
    form.Image2.UserClick();
    EXPECT_TRUE(form.RadioButton1.Checked()) << c;
    EXPECT_EQ(form.Edit1.Text(), sizeByCounter[c]) << c;
    EXPECT_TRUE(form.StringGrid2.Visible()) << c;
    EXPECT_FALSE(form.Timer1.Enabled()) << c;
    EXPECT_TRUE(OutputButtonsEnabled()) << c;
    EXPECT_EQ(PictureCounter, c);
  }
}

TEST_F(PictureSelectorTest, OrderDrawThenAnlegenThenPictureClick) {
  form.Button4.UserClick();
  form.MenuItem2.UserClick();
  std::vector<std::string> texts;
  auto rules = form.Edit1.OnChange;
  // Notes the text first, then passes the event on, so the form's own rules still act on it.
  form.Edit1.OnChange = [&](TObject* sender) {
    texts.push_back(form.Edit1.Text());
    rules(sender);
  };
  form.Image2.UserClick();  // counter 4: three groups of four
  EXPECT_EQ(texts, (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(form.StringGrid2.Cell(1, 0), "Name1");

  // Two draws in all, 34 numbers each.
  std::mt19937 reference(1);
  reference.discard(68);
  // Multiply and shift scale a 32-bit number to 0 to 999. A draw too many or too few would leave
  // the two generators out of step.
  EXPECT_EQ(RandomSource().Bounded(1000), (static_cast<uint64_t>(reference()) * 1000) >> 32);
}
