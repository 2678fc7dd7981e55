// Strg+V and Strg+C with another program on the other end of the X clipboard (xclip), and files
// dropped on the window.
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTableView>
#include <QUrl>

#include "copied_column.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace {

// xclip run to its end while the event loop runs: the window may be the one that answers it.
QString Xclip(const QStringList& arguments, const QByteArray& input = {}) {
  QProcess xclip;
  xclip.start("xclip", QStringList{"-selection", "clipboard"} + arguments);
  EXPECT_TRUE(xclip.waitForStarted()) << "xclip is not installed";
  if (!input.isNull()) {
    xclip.write(input);
    xclip.closeWriteChannel();
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000));
  return QString::fromUtf8(xclip.readAllStandardOutput());
}

using XClipboardTest = WindowTest;

TEST_F(XClipboardTest, AColumnAnotherProgramCopiedIsPastedWithStrgV) {
  Xclip({"-i"}, kCopiedColumn);  // xclip keeps serving it in the background
  auto* list = Get<QTableView>("StringGrid1");
  list->setFocus();
  list->setCurrentIndex(list->model()->index(1, 1));
  QApplication::processEvents();
  ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the cell editor";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  ExpectCopiedColumnFromTheSecondRow(form);
}

TEST_F(XClipboardTest, StrgCGivesAnotherProgramTheGroupsAsTextAndHtml) {
  form.StringGrid1.SetCell(1, 1, "Zoë");
  form.RadioButton2.SetChecked(true);  // "Anzahl Gruppen" 1: both in the first group
  form.Edit1.SetText("1");
  QTest::mouseClick(Get<QPushButton>("Button1"), Qt::LeftButton);
  auto* result = Get<QTableView>("StringGrid2");
  result->setFocus();
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  const QString text = Xclip({"-o"});
  EXPECT_TRUE(text == "Gruppe 1:\tName1\tZoë\n" || text == "Gruppe 1:\tZoë\tName1\n")
      << text.toStdString();
  EXPECT_TRUE(Xclip({"-o", "-t", "text/html"}).contains("<td>Gruppe 1:</td>"));
}

// A file dragged from the file manager onto the window, the class list's cell editor under it.
TEST_F(WindowTest, AListeOrCsvDroppedOnTheWindowOpens) {
  TempDir dir;
  WriteFile(dir / "7b.liste", "1,Jörg\r\n2,Zoë\r\n");
  WriteFile(dir / "8a.csv", "Nr;Name\r\n1;Müller;Anna\r\n");
  auto* list = Get<QTableView>("StringGrid1");
  const auto drop = [&](const std::string& path) {
    list->setFocus();
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    data.setText(QString::fromStdString(path));  // as file managers add it
    const QPoint at = editor->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(editor, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(editor, &dropped);
    QApplication::processEvents();
  };
  drop(dir / "7b.liste");
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Jörg") << "not the path typed into the cell";
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Zoë");
  drop(dir / "8a.csv");
  EXPECT_EQ(form.StringGrid1.Cell(1, 0), "Nr Name");
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Müller Anna");
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), "");
}

}  // namespace
