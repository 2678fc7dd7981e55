// Qt tests run on the offscreen platform with one full HD screen, also when test discovery runs
// them without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

#include "platform/application.h"

namespace {
// A modal box that the test does not answer within a few seconds fails the test and is closed:
// the test goes on instead of hanging until ctest's time-out ends the whole binary.
class UnansweredBoxes : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QDialog*>(watched);
    if (event->type() != QEvent::Show || !box || !box->isModal()) return false;
    QTimer::singleShot(kAnswerWithinMs, box, [box = QPointer<QDialog>(box)] {
      if (!box || !box->isVisible()) return;
      QStringList texts;
      for (const QLabel* label : box->findChildren<QLabel*>()) texts << label->text();
      ADD_FAILURE() << "a box nobody answered: " << box->windowTitle().toStdString() << ": "
                    << texts.join(' ').toStdString();
      // OK, not Cancel: Cancel of the error report ends the program with exit code 0.
      if (auto* report = qobject_cast<QMessageBox*>(box.data()))
        report->button(QMessageBox::Ok)->click();
      else
        box->reject();
    });
    return false;
  }

 private:
  static constexpr int kAnswerWithinMs = 10'000;
};
}  // namespace

const char* TightFaceFile() {
  return RIEGENLOS_TIGHT_FACE;
}

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", QT_TEST_PLATFORM, 0);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  Application().SetTitle("Riegenlos");
  UnansweredBoxes unanswered;
  app.installEventFilter(&unanswered);
  return RUN_ALL_TESTS();
}
