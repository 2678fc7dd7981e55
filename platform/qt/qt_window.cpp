#include "platform/qt/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "platform/qt/board_view.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_support.h"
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
  const int menuHeight = menuBar()->sizeHint().height();
  const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  SetLayoutDpi(*this, FittingDpi(kDesignDpi, {form.clientWidth, form.clientHeight},
                                 {0, menuHeight + titleHeight}, {work.width(), work.height()}));

  widgets_ = CreateFormWidgets(form, *client);
  // The tables' context menus, as the form gives them; the designed menus stay as they are.
  for (TStringGrid* grid : Grids()) {
    QWidget* table = widgets_.at(grid->Name());
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this, [this, grid, table](QPoint at) {
      const std::vector<MenuCommand> commands = form_.TableMenu(*grid);
      if (commands.empty()) return;
      QMenu menu(table);
      for (const MenuCommand& command : commands)
        menu.addAction(QString::fromStdString(command.caption), this, command.run);
      menu.exec(table->mapToGlobal(at));
    });
  }
  setAcceptDrops(true);  // a file dropped anywhere on the window, its cell editors included
  for (TTimer* timer : form.ComponentsOf<TTimer>())
    bindings_.push_back(std::make_unique<TimerBinding>(*timer));
  for (TBoard* board : form.ComponentsOf<TBoard>())
    bindings_.push_back(std::make_unique<BoardBinding>(*board, this));

  const int dpi = LayoutDpi(*this);
  resize(Scaled(form.clientWidth, dpi), Scaled(form.clientHeight, dpi) + menuHeight);
  // Centred, and where the screen is smaller than even the smallest layout, from its top left.
  QRect frame(QPoint(), size() + QSize(0, titleHeight));
  frame.moveCenter(work.center());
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

std::vector<TStringGrid*> QtWindow::Grids() const {
  std::vector<TStringGrid*> grids;
  for (TControl* control : form_.Controls())
    if (auto* grid = dynamic_cast<TStringGrid*>(control)) grids.push_back(grid);
  return grids;
}

FocusedTable QtWindow::TableOf(QWidget* focus) const {
  for (TStringGrid* grid : Grids()) {
    QWidget* table = widgets_.at(grid->Name());
    if (focus != table && !table->isAncestorOf(focus)) continue;
    const auto* editor = qobject_cast<QLineEdit*>(focus);
    return {.grid = grid,
            .editorOpen = editor != nullptr,
            .editorHasSelection = editor && editor->hasSelectedText()};
  }
  return {};
}

// Every event of the application passes here: its kind is asked before its widget's window.
bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto ours = [&] {
    return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this;
  };
  switch (event->type()) {
    case QEvent::KeyPress: {
      if (!ours()) return false;
      auto* widget = static_cast<QWidget*>(watched);
      const auto* key = static_cast<QKeyEvent*>(event);
      const uint16_t code = VirtualKey(key->key());
      return code != 0 && form_.UserShortCut(code, Modifiers(key->modifiers()), TableOf(widget));
    }
    // A file dragged over the window is the window's, not a text for the cell editor under it.
    // It opens once the drop has ended: the list it loads replaces the editor it was dropped on.
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      if (!ours()) return false;
      auto* drop = static_cast<QDropEvent*>(event);
      const QList<QUrl> urls = drop->mimeData()->urls();
      if (urls.isEmpty() || !urls.front().isLocalFile()) return false;
      drop->acceptProposedAction();
      if (event->type() == QEvent::Drop) {
        const std::string path = urls.front().toLocalFile().toStdString();
        QMetaObject::invokeMethod(
            this, [this, path] { form_.UserDropFile(path); }, Qt::QueuedConnection);
      }
      return true;
    }
    default:
      return false;
  }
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
