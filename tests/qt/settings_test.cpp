// Real input into the number field, the picture and the help menu.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "window_fixture.h"

TEST_F(WindowTest, NumberFieldTakesOnlyDigitsAndKeepsItsRange) {
  auto* edit = Get<QLineEdit>("Edit1");
  edit->setFocus();
  edit->end(false);
  // None of these four characters is a digit, so the designed 3 stays in the widget and in the
  // form.
  QTest::keyClicks(edit, "a -.");
  EXPECT_EQ(edit->text(), "3");
  EXPECT_EQ(form.Edit1.Text(), "3");

  QTest::mouseClick(Get<QRadioButton>("RadioButton2"), Qt::LeftButton, {}, QPoint(100, 12));
  EXPECT_TRUE(form.RadioButton2.Checked());
  edit->setFocus();
  // Deleting the only digit leaves the field empty; no number is put in its place while the user
  // is still typing.
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(form.Edit1.Text(), "");
  QTest::keyClick(edit, Qt::Key_1);
  EXPECT_EQ(edit->text(), "1");
  // 1 followed by 6 would make 16, and the field turns that into 15, its upper end here.
  QTest::keyClick(edit, Qt::Key_6);
  EXPECT_EQ(edit->text(), "15");
  EXPECT_EQ(form.Edit1.Text(), "15");

  // A paste is not filtered, but the rules still run on it.
  QGuiApplication::clipboard()->setText("99");
  // Selecting first lets the paste replace the old text. The 99 comes down to 15 like a typed
  // number, while "x7" further below stays as pasted.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "15");
  QGuiApplication::clipboard()->setText("x7");
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.Edit1.Text(), "x7");

  // Back to "Gruppenstärke" with "1": the switch raises it.
  edit->selectAll();
  // With RadioButton2 chosen a 1 is allowed, as above; RadioButton1 needs at least 2.
  QTest::keyClick(edit, Qt::Key_1);
  QTest::mouseClick(Get<QRadioButton>("RadioButton1"), Qt::LeftButton, {}, QPoint(10, 12));
  EXPECT_TRUE(form.RadioButton1.Checked());
  EXPECT_EQ(edit->text(), "2");
}

TEST_F(WindowTest, ClickOnThePictureFormsGroupsOfItsSize) {
  // One click has to do it all: set the number and the method, draw, and enable the output.
  QTest::mouseClick(Get<QWidget>("Image2"), Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_EQ(Get<QLineEdit>("Edit1")->text(), "4");
  EXPECT_TRUE(Get<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_TRUE(Get<QWidget>("StringGrid2")->isVisible());
  EXPECT_TRUE(Get<QPushButton>("Button7")->isEnabled());
  EXPECT_EQ(Cell(Get<QTableView>("StringGrid2"), 1, 0), "Name1");
}

// A message wider than the screen (one naming many learners) wraps, so that the box and its OK
// stay on the screen; every word of it is still there.
TEST_F(WindowTest, AMessageWiderThanTheScreenWraps) {
  std::string names;
  for (int i = 1; i <= 40; ++i) names += "Lernende Nummer " + std::to_string(i) + ", ";
  const std::string text = "Die Regel »getrennt: " + names + "« braucht 8 Gruppen.";
  QRect box, screen;
  QString shown;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    box = dialog->frameGeometry();
    screen = dialog->screen()->availableGeometry();
    shown = dialog->findChild<QLabel*>("MessageText")->text();
    dialog->findChild<QPushButton*>()->click();
  });
  Application().ShowMessage(text);
  EXPECT_TRUE(screen.contains(box)) << box.width() << " wide on " << screen.width();
  EXPECT_EQ(shown.toStdString(), text);
}

TEST_F(WindowTest, HelpShowsPlainTextWhileTheSlideshowGoesOn) {
  form.Timer1.SetInterval(20);
  QString title, text;
  QStringList buttons;
  int labels = 0;
  bool wraps = true;
  std::string pictureMeanwhile;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    // 150 ms leave room for about seven ticks of 20 ms, so a late one does not fail the test.
    QTest::qWait(150);  // the dialog's own event loop delivers the ticks
    pictureMeanwhile = form.Image2.Picture();
    title = box->windowTitle();
    labels = box->findChildren<QLabel*>().size();  // the text only: no icon
    auto* label = box->findChild<QLabel*>("MessageText");
    ASSERT_NE(label, nullptr);
    text = label->text();
    wraps = label->wordWrap();
    for (QPushButton* button : box->findChildren<QPushButton*>()) buttons << button->text();
    // Without this click the box would stay open and the trigger below would not return.
    box->findChild<QPushButton*>()->click();
  });
  window.findChild<QAction*>("MenuItem6")->trigger();
  EXPECT_EQ(title, "Riegenlos");
  EXPECT_EQ(labels, 1);
  // Without word wrap the lines break only where the text itself has a line break.
  EXPECT_FALSE(wraps);
  EXPECT_EQ(buttons.join(',').toStdString(), "&OK");
  EXPECT_EQ(text, QString(kHelpText).replace("\r\n", "\n"));
  EXPECT_NE(pictureMeanwhile, "start");
}
