// The real file dialogs, and a very large class list in the real views.
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "class_list/class_list.h"
#include "platform/system.h"
#include "temp_dir.h"
#include "window_fixture.h"

// Drives the save and open dialogs, and lists of up to a million rows or 200,000 columns, through
// a real window and compares the form's grids with the Qt views. A dialog runs modally inside
// trigger(), so the tests that open one first queue a zero-delay timer, whose lambda runs in the
// dialog's own event loop, picks a path and accepts. trigger() returns only after that, so the
// locals captured by reference are alive and filled when the checks read them.
TEST_F(WindowTest, SaveDialogStartsInProgramFolderAndAddsTheExtension) {
  TempDir dir;
  QString folder, save, cancel;
  QStringList filters;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // A failed ASSERT leaves only the lambda; the test body carries on.
    ASSERT_NE(dialog, nullptr);
    folder = dialog->directory().absolutePath();
    filters = dialog->nameFilters();
    const auto* buttons = dialog->findChild<QDialogButtonBox*>();
    save = buttons->button(QDialogButtonBox::Save)->text().remove('&');
    cancel = buttons->button(QDialogButtonBox::Cancel)->text().remove('&');
    dialog->selectFile(QString::fromStdString(dir / "neu"));
    // QFileDialog makes accept() protected; called through QDialog it is public, and the virtual
    // call still runs the file dialog's version.
    static_cast<QDialog*>(dialog)->accept();
  });
  // A keystroke marks the list as changed, so the frame colour checked at the end comes from the
  // save.
  form.StringGrid1.UserKeyDown('A');
  form.StringGrid1.UserKeyUp('A');
  window.findChild<QAction*>("MenuItem4")->trigger();
  EXPECT_EQ(folder.toStdString() + "/", ProgramFolder());
  EXPECT_EQ(filters.join(';').toStdString(), "Gruppe (*.liste)");
  EXPECT_EQ(save, "Speichern") << "the dialog speaks German";
  EXPECT_EQ(cancel, "Abbrechen");
  // "1,Name1" and the line end are 7 + 2 = 9 bytes.
  EXPECT_EQ(ReadFile(dir / "neu.liste").substr(0, 9), "1,Name1\r\n");
  EXPECT_EQ(Get<QWidget>("Panel1")->palette().color(QPalette::Window), QColor(223, 247, 253));
}

TEST_F(WindowTest, OpenDialogLoadsTheChosenFile) {
  TempDir dir;
  // Without the length the string would stop at the NUL, after 3 of its 6 bytes.
  const std::string odd = std::string("\xFF\xFEO\0dd", 6);  // invalid UTF-8 and a NUL byte
  const std::string longName(200'000, 'L');
  WriteFile(dir / "7b.liste", "1,Anna\r\n2,Ben\r\n3," + odd + "\r\n4," + longName + "\r\n");
  QStringList filters;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    dialog->selectFile(QString::fromStdString(dir / "7b.liste"));
    static_cast<QDialog*>(dialog)->accept();
  });
  window.findChild<QAction*>("MenuItem3")->trigger();
  EXPECT_EQ(filters.join(';').toStdString(), "Gruppe (*.liste)");  // Qt trims the description
  auto* list = Get<QTableView>("StringGrid1");
  EXPECT_EQ(Cell(list, 1, 1), "Ben");
  EXPECT_EQ(list->model()->rowCount(), 34);
  EXPECT_EQ(list->toolTip().toStdString(), kAbsenceHint);
  window.grab();  // shows the odd and the long name without trouble
  list->setFocus();
  // Moving on closes the editor before it, so the final 0 closes the one on the long name in row
  // 3.
  for (int row : {2, 3, 0}) {  // an editor opens on each cell and closes again
    list->setCurrentIndex(list->model()->index(row, 1));
    QApplication::processEvents();
  }
  EXPECT_EQ(form.StringGrid1.Cell(1, 2), odd) << "the bytes stay as they were";
  EXPECT_EQ(form.StringGrid1.Cell(1, 3), longName);
}

// A million lines load, and the window stays usable: the views cost no more than the cells.
TEST(LargeClassList, MillionLinesLoadAndTheWindowStaysUsable) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 1'000'000; ++i)
    bytes += std::to_string(i) + ",Name" + std::to_string(i) + "\r\n";
  WriteFile(dir / "gross.liste", bytes);
  // The path must be set before the form is built; it is cleared afterwards because Application()
  // outlives this test.
  Application().SetArguments({dir / "gross.liste"});
  QtApplicationPeer toolkit;
  TForm1 form;
  Application().SetArguments({});
  QtWindow window(form);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* list = qobject_cast<QTableView*>(window.Widget("StringGrid1"));
  EXPECT_EQ(list->model()->rowCount(), 1'000'000);
  list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
  window.grab();
  EXPECT_EQ(Cell(list, 1, 999'999), "Name999999");
  QTest::mouseClick(qobject_cast<QPushButton*>(window.Widget("Button1")), Qt::LeftButton);
  EXPECT_TRUE(form.StringGrid2.Visible());
  // The file counts from 0, so its row 33 held "33"; "34" is the row numbered anew from 1.
  EXPECT_EQ(form.StringGrid1.Cell(0, 33), "34");
}

// A first line of 200,000 fields: the view takes the grid's widths without sizing every column.
TEST_F(WindowTest, AVeryWideListShowsWithTheGridsColumnWidths) {
  TempDir dir;
  // One comma in "1,Anna" plus 199,998 makes 199,999, which separate 200,000 fields.
  WriteFile(dir / "breit.liste", "1,Anna" + std::string(199'998, ',') + "\r\n2,Ben\r\n");
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QString::fromStdString(dir / "breit.liste"));
    static_cast<QDialog*>(dialog)->accept();
  });
  window.findChild<QAction*>("MenuItem3")->trigger();
  auto* list = Get<QTableView>("StringGrid1");
  ASSERT_EQ(list->model()->columnCount(), 200'000);
  window.grab();
  QHeaderView* header = list->horizontalHeader();
  EXPECT_EQ(header->defaultSectionSize(), form.StringGrid1.DefaultColWidth());
  for (int col : {0, 1, 2, 199'999})
    EXPECT_EQ(header->sectionSize(col), form.StringGrid1.ColWidth(col));
  EXPECT_EQ(Cell(list, 1, 1), "Ben");
}
