// The real widgets: the design as they show it, and real input reaching the handlers.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/window_design.h"
#include "class_list/class_list.h"
#include "platform/qt/qt_support.h"
#include "window_fixture.h"

// The window's icon is the die also where no SVG plugin is installed (a minimal Debian 13): in a
// fresh process that finds no plugins at all.
TEST(WindowIconTest, TheDieNeedsNoPlugin) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QCoreApplication::setLibraryPaths({});
        QtApplicationPeer toolkit;
        const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage();
        const bool die = !icon.isNull() && icon.pixelColor(16, 4) == QColor(0xd0, 0x18, 0x18) &&
                         icon.pixelColor(16, 16) == Qt::white;
        std::_Exit(die ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The figures written out here stand beside the comparison with kControlDesigns on purpose: a
// changed table entry would pass the loop, but not these.
TEST_F(WindowTest, WidgetsStandWhereTheDesignPutsThem) {
  EXPECT_EQ(window.windowTitle(), "Gruppenbildung per Zufallsgenerator  ");
  EXPECT_EQ(window.ClientArea()->size(), QSize(903, 614));
  EXPECT_EQ(window.ClientArea()->palette().color(QPalette::Window), QColor(78, 169, 214));
  EXPECT_EQ(Get<QWidget>("Panel1")->geometry(), QRect(16, 12, 112, 592));
  EXPECT_EQ(Get<QWidget>("Panel1")->palette().color(QPalette::Window), QColor(223, 247, 253));
  EXPECT_EQ(Get<QWidget>("StringGrid2")->geometry(), QRect(8, 8, 720, 395));
  for (const ControlDesign& d : kControlDesigns) {
    SCOPED_TRACE(std::string(d.name));
    QWidget* widget = window.Widget(std::string(d.name));
    // Bounds count from the parent's corner, in the design as in Qt, so they compare without
    // conversion.
    EXPECT_EQ(widget->geometry(),
              QRect(d.bounds.left, d.bounds.top, d.bounds.width, d.bounds.height));
    // A control without a parent in the design sits directly on the client area.
    EXPECT_EQ(widget->parentWidget()->objectName().toStdString(),
              d.parent.empty() ? "ClientArea" : std::string(d.parent));
    EXPECT_EQ(widget->isVisibleTo(&window), d.visible);
    EXPECT_EQ(widget->isEnabled(), d.enabled);
    // A hint becomes a tooltip only where showHint is set; otherwise the tooltip has to be empty,
    // even if the design holds a text.
    EXPECT_EQ(widget->toolTip().toStdString(), d.showHint ? std::string(d.hint) : "");
    if (d.font.height > 0) {
      // A caption a pixel or two too wide for its control gets a font that much smaller.
      EXPECT_LE(widget->font().pixelSize(), d.font.height);
      // A design height of 11, for example, allows 9, 10 or 11 pixels.
      EXPECT_GE(widget->font().pixelSize(), d.font.height - 2);
      // QFontInfo tells which font is really used; the widget's own font only says which one was
      // asked for.
      EXPECT_EQ(QFontInfo(widget->font()).family(), "Liberation Sans Narrow");
    }
  }
  EXPECT_EQ(Get<QPushButton>("Button1")->text(), "Gruppen bilden");
  EXPECT_EQ(Get<QLabel>("Label1")->text(), "Bitte Methode und Zahl wählen:");
  EXPECT_TRUE(Get<QRadioButton>("RadioButton1")->isChecked());
  // Right to left puts the circle to the right of its caption.
  EXPECT_EQ(Get<QRadioButton>("RadioButton1")->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(Get<QLineEdit>("Edit1")->text(), "3");
}

// The window's client area and the design's character heights of 13 and 15 px in it, worked out
// by hand: the design's size up to 150 %; at 200 % a full HD screen leaves room for a layout at
// 77 DPI (903 × 614 × 77 / 96, fonts 13 × 77 / 96 and 15 × 77 / 96, rounded down), on Qt 6.4 and
// 6.8 alike. A size not in the table fails and names itself.
struct WindowSize {
  int width, height, narrow13, narrow15;
};
constexpr WindowSize kWindowSizes[] = {{903, 614, 13, 15}, {724, 492, 10, 12}};

// Every caption whole in its control, also at 150 and 200 % (ctest runs this test again with
// QT_SCALE_FACTOR set).
TEST_F(WindowTest, EveryCaptionFitsItsControl) {
  const QSize client = window.ClientArea()->size();
  const auto size =
      std::find_if(std::begin(kWindowSizes), std::end(kWindowSizes),
                   [client](const WindowSize& s) { return QSize(s.width, s.height) == client; });
  ASSERT_NE(size, std::end(kWindowSizes))
      << "a client area of " << client.width() << " × " << client.height();
  for (const ControlDesign& d : kControlDesigns) {
    if (d.caption.empty()) continue;
    SCOPED_TRACE(std::string(d.name));
    QWidget* widget = window.Widget(std::string(d.name));
    const QString caption = QString::fromStdString(std::string(d.caption));
    int room = widget->width();
    if (qobject_cast<QRadioButton*>(widget)) {  // the circle takes its room
      QStyleOptionButton option;
      option.initFrom(widget);
      option.text = caption;
      room =
          widget->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, widget).width();
    }
    EXPECT_LE(widget->fontMetrics().horizontalAdvance(caption), room);
    if (d.font.height > 0) {
      ASSERT_TRUE(d.font.height == 13 || d.font.height == 15) << d.font.height;
      EXPECT_EQ(widget->font().pixelSize(), d.font.height == 13 ? size->narrow13 : size->narrow15)
          << "the design's character height " << d.font.height;
    }
  }
}

// At 200 % a full HD screen is 960 × 540 of Qt's pixels, less than the window's 903 × 614 and its
// menu bar: there it is laid out smaller, and no control leaves the screen. Up to 150 % it keeps
// the design's size.
TEST_F(WindowTest, TheWindowAndEveryControlStayOnTheScreen) {
  const QRect screen = window.screen()->availableGeometry();
  if (window.devicePixelRatio() >= 2) {
    ASSERT_EQ(screen.size(), QSize(960, 540));
    EXPECT_LT(LayoutDpi(window), 96);
  } else {
    EXPECT_EQ(LayoutDpi(window), 96);
    EXPECT_EQ(window.ClientArea()->size(), QSize(903, 614));
  }
  EXPECT_TRUE(screen.contains(window.frameGeometry())) << "the window whole on the screen";
  for (const ControlDesign& d : kControlDesigns) {
    SCOPED_TRACE(std::string(d.name));
    const QWidget* widget = window.Widget(std::string(d.name));
    const QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    EXPECT_TRUE(screen.contains(place));
    EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())) << "inside its panel";
  }
  // A long name in the class list: no scroll bar sideways, as at 100 %. The view lays itself
  // out on a timer of its own.
  form.StringGrid1.SetCell(1, 1, "Jörg Weiß");
  QScrollBar* sideways = Get<QTableView>("StringGrid1")->horizontalScrollBar();
  EXPECT_TRUE(QTest::qWaitFor([sideways] { return !sideways->isVisible(); }, 2000));
  EXPECT_EQ(sideways->maximum(), 0);
}

TEST_F(WindowTest, MenusListTheirItemsInOrder) {
  QStringList captions;
  // Items get two leading spaces and top menus none, so one string shows both the order and the
  // level.
  for (QAction* top : window.menuBar()->actions()) {
    captions << top->text();
    for (QAction* item : top->menu()->actions()) captions << "  " + item->text();
  }
  EXPECT_EQ(
      captions.join('|').toStdString(),
      "Lerngruppe|  anlegen|  speichern|  öffnen|Hilfe - Informationen|  Hilfe|  Info|  Homepage");
}

TEST_F(WindowTest, ClassListShowsItsCellsAndDrawnWidths) {
  auto* list = Get<QTableView>("StringGrid1");
  EXPECT_EQ(list->model()->rowCount(), 34);
  EXPECT_EQ(Cell(list, 0, 33), "34");
  EXPECT_EQ(Cell(list, 1, 0), "Name1");
  window.grab();  // drawing the table sets its column widths
  EXPECT_EQ(list->horizontalHeader()->sectionSize(0), 20);
  EXPECT_EQ(list->horizontalHeader()->sectionSize(1), 55);
}

// In a face whose line metrics leave out the accents of capitals (as Debian 13's narrow face has
// them), the rows of both tables still hold every accent and descender: no ink touches a row's
// edge, where the cell would cut it.
TEST_F(WindowTest, AccentsAndDescendersLieInsideTheirRows) {
  form.Button1.UserClick();  // the result table shows
  for (const char* name : {"StringGrid1", "StringGrid2"}) {
    SCOPED_TRACE(name);
    auto* table = Get<QTableView>(name);
    UseTightFace(*table);
    TStringGrid& grid = std::string(name) == "StringGrid1" ? form.StringGrid1 : form.StringGrid2;
    grid.SetCell(1, 2, "ÖÄÜ");
    grid.SetCell(1, 3, "gjpqy");
    grid.SetCell(1, 4, "OAU");
    QApplication::processEvents();
    const QImage shown = table->viewport()->grab().toImage();
    const auto inkOf = [&](int row) {
      return InkIn(shown, table->visualRect(table->model()->index(row, 1)));
    };
    for (int row : {2, 3}) {
      EXPECT_GT(inkOf(row).dark, 10) << "row " << row;
      EXPECT_EQ(inkOf(row).atTheEdge, 0) << "row " << row << " cut";
    }
    EXPECT_LT(inkOf(2).top, inkOf(4).top) << "the dots of ÖÄÜ shown above OAU";
  }
}

// The frame's colour is the panel's alone: the class list's grid lines stay grey when it turns red.
TEST_F(WindowTest, TheGridLinesStayGreyWhenTheFrameTurnsRed) {
  auto* list = Get<QTableView>("StringGrid1");
  window.grab();  // drawing the table sets its column widths
  const auto lineColour = [&] {
    const QRect cell = list->visualRect(list->model()->index(2, 0));
    // The line right of the cell.
    return list->viewport()->grab().toImage().pixelColor(cell.right() + 1, cell.center().y());
  };
  const QColor saved = lineColour();
  form.Panel1.SetColor(kUnsavedColour);
  QApplication::processEvents();
  EXPECT_EQ(Get<QWidget>("Panel1")->palette().color(QPalette::Window), QColor(255, 0, 0));
  const QColor unsaved = lineColour();
  EXPECT_EQ(unsaved, saved);
  EXPECT_EQ(unsaved.red(), unsaved.green()) << "grey";
  EXPECT_EQ(unsaved.green(), unsaved.blue()) << "grey";
}

TEST_F(WindowTest, ResizingMovesNothing) {
  const QRect before = Get<QWidget>("Panel3")->geometry();
  // First larger and then smaller than the design's 903 x 614; the panel has to keep its place and
  // size both times.
  window.resize(1300, 900);
  QApplication::processEvents();
  EXPECT_EQ(Get<QWidget>("Panel3")->geometry(), before);
  window.resize(500, 300);
  QApplication::processEvents();
  EXPECT_EQ(Get<QWidget>("Panel3")->geometry(), before);
}

TEST_F(WindowTest, TypingIntoClassListMarksItAndTheDrawUsesIt) {
  auto* list = Get<QTableView>("StringGrid1");
  list->setFocus();
  list->setCurrentIndex(list->model()->index(1, 1));
  QApplication::processEvents();
  // The keys go to whichever widget has the focus once the events have run, as from a real
  // keyboard, and not to the table by name.
  QTest::keyClicks(QApplication::focusWidget(), "Berta");
  QApplication::processEvents();
  // Neither Enter was pressed nor the cell left: the typed text reaches the form, and the frame
  // turns red, while the cell is still being edited.
  EXPECT_EQ(form.Panel1.Color(), kUnsavedColour);
  EXPECT_EQ(Get<QWidget>("Panel1")->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(form.StringGrid1.Cell(1, 1), "Berta");

  QTest::mouseClick(Get<QPushButton>("Button1"), Qt::LeftButton);
  auto* result = Get<QTableView>("StringGrid2");
  EXPECT_TRUE(result->isVisible());
  EXPECT_EQ(Cell(result, 0, 16), "Gruppe 17: ");
  QStringList names;
  // Column 0 holds the group labels, row 16 being "Gruppe 17: ", so the names are collected from
  // column 1 on.
  for (int col = 1; col < 35; ++col)
    for (int row = 0; row < 17; ++row)
      if (!Cell(result, col, row).isEmpty()) names << Cell(result, col, row);
  // The draw is random; sorting makes the comparison independent of where the two names landed.
  names.sort();
  EXPECT_EQ(names.join(' ').toStdString(), "Berta Name1");
  EXPECT_TRUE(Get<QPushButton>("Button5")->isEnabled());
  EXPECT_FALSE(form.Timer1.Enabled());
}

// What a screen reader hears of a draw, with the focus on the button that drew: the first group,
// once, also when the same group is drawn again; from Qt 6.8 on announced, before it as the
// button's new description. Run where a screen reader's bus is (tests/support/screen_reader.sh),
// so that Qt's accessibility is on.
class ScreenReaderTest : public WindowTest {
 protected:
  using Heard = std::vector<std::pair<QAccessible::Event, QString>>;
  ScreenReaderTest() {
    heard_.clear();
    QAccessible::installUpdateHandler(&Hear);
  }
  ~ScreenReaderTest() override { QAccessible::installUpdateHandler(nullptr); }

  static void Hear(QAccessibleEvent* event) {
    if (event->type() == QAccessible::DescriptionChanged)
      heard_.emplace_back(event->type(),
                          event->accessibleInterface()->text(QAccessible::Description));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
      heard_.emplace_back(event->type(),
                          static_cast<QAccessibleAnnouncementEvent*>(event)->message());
#endif
  }
  static inline Heard heard_;
};

TEST_F(ScreenReaderTest, ADrawTellsItsFirstGroup) {
  ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
      << "no screen reader's bus: Qt's accessibility stays off";
  form.StringGrid1.SetCell(1, 0, "Anna");
  form.StringGrid1.SetCell(1, 1, "Ben");
  form.RadioButton2.SetChecked(true);  // "Anzahl Gruppen" 1: both in the first group
  form.Edit1.SetText("1");
  auto* button = Get<QPushButton>("Button1");
  button->setFocus();
  heard_.clear();
  QTest::keyClick(button, Qt::Key_Space);
  const QString group = heard_.empty() ? QString() : heard_.front().second;
  EXPECT_TRUE(group == "Gruppe 1: Anna, Ben" || group == "Gruppe 1: Ben, Anna")
      << group.toStdString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  const QAccessible::Event told = QAccessible::Announcement;
#else
  const QAccessible::Event told = QAccessible::DescriptionChanged;
#endif
  EXPECT_EQ(heard_, (Heard{{told, group}}));

  form.StringGrid1.SetCell(1, 1, "");  // Anna alone: the same group each time
  heard_.clear();
  QTest::keyClick(button, Qt::Key_Space);
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(heard_, (Heard{{told, "Gruppe 1: Anna"}, {told, "Gruppe 1: Anna"}}));
  EXPECT_EQ(QApplication::focusWidget(), button);
}

TEST_F(WindowTest, MouseHeldOverClassListSelectsInsteadOfEditing) {
  auto* list = Get<QTableView>("StringGrid1");
  const QPoint cell = list->visualRect(list->model()->index(3, 1)).center();
  // Checked between press and release, since the options change only while the button is held:
  // editing goes off and range selection on, and the release swaps them back.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cell);
  EXPECT_FALSE(form.StringGrid1.HasOption(goEditing));
  EXPECT_TRUE(form.StringGrid1.HasOption(goRangeSelect));
  // The widget has to follow the form's option, or a held click could still open an editor.
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell);
  EXPECT_TRUE(form.StringGrid1.HasOption(goEditing));
  EXPECT_FALSE(form.StringGrid1.HasOption(goRangeSelect));
}

TEST_F(WindowTest, EndeClosesTheWindow) {
  QTest::mouseClick(Get<QPushButton>("Button2"), Qt::LeftButton);
  EXPECT_TRUE(form.Closed());
  EXPECT_FALSE(window.isVisible());
}

// The buttons speak German, from Qt's German translation.
TEST_F(WindowTest, ErrorReportIsACriticalBoxWithOkAndCancel) {
  QString title, text, ok, cancel;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // ShowException returns only when the box is closed, so the box is read and answered from a
  // timer that fires in its event loop.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    // The & marks the letter for the keyboard and is not part of the word.
    ok = box->button(QMessageBox::Ok)->text().remove('&');
    cancel = box->button(QMessageBox::Cancel)->text().remove('&');
    // OK and not Cancel, which by the box's own text would kill the program and the test run with
    // it.
    box->button(QMessageBox::Ok)->click();
  });
  Application().ShowException("\"abc\" is an invalid integer");
  EXPECT_EQ(title, "Riegenlos");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(ok, "OK");
  EXPECT_EQ(cancel, "Abbrechen");
  // The full stop and the two sentences about OK and Cancel are added to the message that was
  // passed in.
  EXPECT_EQ(text,
            "\"abc\" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\n"
            "Press Cancel to kill the program.");
}

// The translation comes at the first menu, not before the first frame; the menu still speaks
// German.
TEST_F(WindowTest, TheNumberFieldsContextMenuSpeaksGerman) {
  auto* field = Get<QLineEdit>("Edit1");
  const QPoint at(5, 5);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
  QApplication::sendEvent(field, &request);
  // This menu is still open when sendEvent returns, so it can be read here without a timer.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QStringList entries;
  // Separators have no text to compare. From an entry such as "&Undo", a tab and "Ctrl+Z", only
  // "Undo" is kept.
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) entries << action->text().remove('&').section('\t', 0, 0);
  // Closed before the checks, so that a failed ASSERT leaves no open menu to the next test.
  menu->close();
  ASSERT_FALSE(entries.isEmpty());
  EXPECT_EQ(entries.first(), "Rückgängig");
  EXPECT_TRUE(entries.contains("Alles auswählen")) << entries.join(", ").toStdString();
}

TEST_F(WindowTest, TabOrderFollowsTheDesign) {
  QStringList chain;
  QWidget* widget = Get<QWidget>("StringGrid1");
  // The focus chain is a ring that also holds Qt's inner widgets; only those the form knows as
  // controls and Tab can reach are counted. Hidden ones such as StringGrid2 count too. With fewer
  // than twelve, the first would come round again and the comparison would fail.
  while (chain.size() < 12) {
    if (dynamic_cast<TControl*>(form.FindComponent(widget->objectName().toStdString())) &&
        (widget->focusPolicy() & Qt::TabFocus))
      chain << widget->objectName();
    widget = widget->nextInFocusChain();
  }
  EXPECT_EQ(chain.join(' ').toStdString(),
            "StringGrid1 Button3 Edit1 Button1 Button4 RadioButton1 RadioButton2 Button2 Button5 "
            "Button6 Button7 StringGrid2");
}

TEST_F(WindowTest, PictureIsScaledWithItsProportionsFromTheTopLeft) {
  const QImage shown = Get<QWidget>("Image2")->grab().toImage();
  EXPECT_EQ(shown.size(), QSize(716, 368));
  EXPECT_EQ(shown.pixelColor(0, 0), Qt::white);
  // Pixels count from 0, so a picture 655 wide ends at column 654; the widget is 716 wide, and
  // beyond the picture the panel's colour has to show.
  EXPECT_EQ(shown.pixelColor(654, 367), Qt::white) << "the picture ends at 655 x 368";
  EXPECT_EQ(shown.pixelColor(656, 100), QColor(223, 247, 253)) << "the panel shows beside it";
}
