/*
 * Builds the main window from a form and carries events between the two. The constructor makes the
 * menu, settles the layout scale, creates the widgets and timers, sizes the window, and only then
 * registers as the form's peer and as an event filter on the application. From then on menu
 * clicks, timer ticks, shortcut keys and close requests go to the form. Widgets are found by their
 * control's name, so names must be unique within a form.
 */
#include "platform/qt/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "platform/qt/board_view.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_support.h"
#include "platform/qt/rules_dialog.h"
#include "platform/string_grid.h"

namespace {

// Runs a form's timer on a QTimer. It holds a reference and clears the peer when destroyed, so the
// TTimer must outlive it.
class TimerBinding : public QObject, public TimerPeer {
 public:
  explicit TimerBinding(TTimer& timer) : timer_(timer) {
    connect(&qtimer_, &QTimer::timeout, this, [this] { timer_.UserTick(); });
    timer_.SetPeer(this);
    // Takes over the interval and enabled state the timer already has, since no change will
    // announce them.
    TimerChanged();
  }
  ~TimerBinding() override { timer_.SetPeer(nullptr); }

  void TimerChanged() override {
    // Stopping first makes every change begin a full new interval and leaves a disabled timer at
    // rest.
    qtimer_.stop();
    qtimer_.setInterval(timer_.Interval());
    if (timer_.Enabled()) qtimer_.start();
  }

 private:
  TTimer& timer_;
  QTimer qtimer_;
};

}  // namespace

QtWindow::QtWindow(TForm& form) : form_(form) {
  setWindowTitle(QString::fromStdString(form.caption));
  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  // A plain child widget does not paint its palette's window colour unless told to fill its
  // background.
  client->setAutoFillBackground(true);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, ToQColor(form.color));
  client->setPalette(palette);
  setCentralWidget(client);
  CreateMenu();
  // F10 opens the menu bar, as on Windows: the keyboard alone reaches every command.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(menuKey, &QShortcut::activated, this,
          [this] { menuBar()->setActiveAction(menuBar()->actions().value(0)); });

  // A window too large for its screen (a small laptop at 200 %) is laid out smaller, whole.
  const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
  // The menu must be filled by now, because its height hint depends on its entries.
  const int menuHeight = menuBar()->sizeHint().height();
  const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  SetLayoutDpi(*this, FittingDpi(kDesignDpi, {form.clientWidth, form.clientHeight},
                                 {0, menuHeight + titleHeight}, {work.width(), work.height()}));

  // Controls come parents first, bottom to top.
  for (TControl* control : form.Controls()) {
    // A parent must already have its widget: at() throws if a child comes before it.
    QWidget* parent = control->Parent() ? widgets_.at(control->Parent()->Name()) : client;
    QWidget* widget = CreateControlWidget(*control, parent);
    // Puts each widget above the siblings made before it, which keeps the form's stacking order.
    widget->raise();
    widgets_[control->Name()] = widget;
  }
  SetTabOrder();
  // The Tafelansicht: F11 (the form's chords), and the result table's context menu; the designed
  // menus stay as they are.
  if (form.boardTable) {
    QWidget* table = widgets_.at(form.boardTable->Name());
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this, [this, table](const QPoint& at) {
      QMenu menu(table);
      menu.addAction(kBoardMenuEntry, this, &QtWindow::OpenBoard);
      menu.exec(table->mapToGlobal(at));
    });
  }
  // The rules: Strg+R (the form's chords), and the class list's context menu.
  if (form.rulesTable) {
    QWidget* table = widgets_.at(form.rulesTable->Name());
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this, [this, table](const QPoint& at) {
      QMenu menu(table);
      menu.addAction(QString::fromUtf8(kRulesMenuEntry), this, &QtWindow::OpenRules);
      menu.exec(table->mapToGlobal(at));
    });
  }
  for (TTimer* timer : form.Timers()) bindings_.push_back(std::make_unique<TimerBinding>(*timer));

  const int dpi = LayoutDpi(*this);
  // The menu bar lies inside the window, so its unscaled height is added to the scaled client
  // height. The title bar lies outside and counts only for the centring below.
  resize(Scaled(form.clientWidth, dpi), Scaled(form.clientHeight, dpi) + menuHeight);
  // Centred, and where the screen is smaller than even the smallest layout, from its top left.
  QRect frame(QPoint(), size() + QSize(0, titleHeight));
  frame.moveCenter(work.center());
  // Centring a frame 1000 wide on a work area 800 wide gives a left edge of -100; the maximum
  // brings it back to the work area's edge.
  move(std::max(frame.left(), work.left()), std::max(frame.top(), work.top()));
  form_.SetPeer(this);
  qApp->installEventFilter(this);
}

// The form and its timers must still exist here, because the window and each binding detach
// themselves from them.
QtWindow::~QtWindow() {
  qApp->removeEventFilter(this);
  form_.SetPeer(nullptr);
  bindings_.clear();
}

// Parents must come before their entries. Only top-level items enter the map, so an item below
// another entry makes at() throw.
void QtWindow::CreateMenu() {
  std::map<TMenuItem*, QMenu*> menus;
  for (TMenuItem* item : form_.MenuItems()) {
    const QString caption = QString::fromStdString(item->caption);
    if (!item->parent) {
      QMenu* menu = menuBar()->addMenu(caption);
      menu->setObjectName(QString::fromStdString(item->Name()));
      // Opening a top-level menu counts as its click, and the handler runs just before the menu
      // appears.
      connect(menu, &QMenu::aboutToShow, this, [item] { item->UserClick(); });
      menus[item] = menu;
      continue;
    }
    QAction* action = menus.at(item->parent)->addAction(caption);
    action->setObjectName(QString::fromStdString(item->Name()));
    connect(action, &QAction::triggered, this, [item] { item->UserClick(); });
  }
}

// Links neighbours in pairs: A, B, C gives A to B and then B to C. Fewer than two controls leave
// Qt's order alone.
void QtWindow::SetTabOrder() {
  const std::vector<TControl*> chain = form_.TabOrder();
  for (size_t i = 1; i < chain.size(); ++i)
    setTabOrder(widgets_.at(chain[i - 1]->Name()), widgets_.at(chain[i]->Name()));
}

void QtWindow::OpenBoard() {
  if (!form_.OnBoardLayout || findChild<BoardView*>()) return;
  const QList<QScreen*> screens = QGuiApplication::screens();
  std::vector<BoardScreen> places;
  for (const QScreen* each : screens) {
    const QRect area = each->geometry();
    places.push_back({each->name().toStdString(), area.x(), area.y(), area.width(), area.height()});
  }
  const auto windowScreen = static_cast<size_t>(screens.indexOf(screen()));
  // An index outside the list falls back to the window's own screen.
  QScreen* chosen = screens.value(
      static_cast<qsizetype>(ChooseBoardScreen(places, windowScreen, form_.boardScreen)), screen());
  auto* board = new BoardView(form_);
  // The board becomes a window of its own but stays a child of this one, which is how the check at
  // the top finds an open board.
  board->setParent(this, Qt::Window | Qt::FramelessWindowHint);
  board->ShowOn(chosen);
  board->activateWindow();
}

void QtWindow::OpenRules() {
  if (!form_.OnRulesOpen || findChild<RulesDialog*>()) return;
  RulesDialog dialog(form_.OnRulesOpen(), this);
  if (dialog.exec() == QDialog::Accepted && form_.OnRulesChanged)
    form_.OnRulesChanged(dialog.Rules());
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the events of the whole application. Qt also delivers key presses to objects
  // that are no widgets, so the type is checked before the cast; keys in dialogs and the board
  // belong to another window and pass through.
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
      static_cast<QWidget*>(watched)->window() != this)
    return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const uint16_t code = VirtualKey(key->key());
  // True swallows the key, so the focused widget never sees a chord the form has taken.
  return code != 0 && form_.UserShortCut(code, Modifiers(key->modifiers()));
}

void QtWindow::CloseWindow() {
  close();
}

// CloseWindow arrives here too, through close(). A form already closed is not asked a second time.
void QtWindow::closeEvent(QCloseEvent* event) {
  if (form_.Closed() || form_.UserCloseRequest())
    event->accept();
  else
    event->ignore();
}
