#include "platform/qt/qt_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/qt/grid_view.h"
#include "platform/qt/qt_support.h"

namespace {

// Keeps a widget in step with its control. One binding per control.
class ControlBinding : public QObject, public ControlPeer {
 public:
  ControlBinding(TControl& control, QWidget* widget) : control_(control), widget_(widget) {
    control_.SetPeer(this);
  }
  ~ControlBinding() override { control_.SetPeer(nullptr); }

  void ControlChanged() override {
    SyncControl(*widget_, control_);
    if (auto* panel = dynamic_cast<TPanel*>(&control_)) {
      QPalette palette = widget_->palette();
      palette.setColor(QPalette::Window, ToQColor(panel->Color()));
      widget_->setPalette(palette);
    }
    if (auto* button = qobject_cast<QPushButton*>(widget_))
      button->setText(QString::fromStdString(control_.Caption()));
    if (auto* label = qobject_cast<QLabel*>(widget_))
      label->setText(QString::fromStdString(control_.Caption()));
    if (auto* radio = qobject_cast<QRadioButton*>(widget_)) {
      radio->setText(QString::fromStdString(control_.Caption()));
      radio->setChecked(static_cast<TRadioButton&>(control_).Checked());
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
      const QString text = QString::fromStdString(static_cast<TEdit&>(control_).Text());
      if (edit->text() != text) edit->setText(text);
    }
    widget_->update();
  }

  // Typed characters pass the edit's key handler first.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = dynamic_cast<TEdit*>(&control_);
    if (!edit || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QString typed = keyEvent->text();
    if (typed.size() != 1 || (keyEvent->modifiers() & Qt::ControlModifier)) return false;
    const char key = typed.at(0) == '\b' ? '\b' : typed.toLatin1().at(0);
    const char result = edit->UserKeyPress(key);
    if (result == key) return false;
    if (result != 0) static_cast<QLineEdit*>(widget_)->insert(QString(QChar::fromLatin1(result)));
    return true;
  }

 private:
  TControl& control_;
  QWidget* widget_;
};

// Draws an image control's picture from the compiled-in resources.
class ImageWidget : public QWidget, public ControlPeer {
 public:
  ImageWidget(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    image_.SetPeer(this);
  }
  ~ImageWidget() override { image_.SetPeer(nullptr); }

  void ControlChanged() override {
    SyncControl(*this, image_);
    renderer_.load(":/pictures/" + QString::fromStdString(image_.Picture()) + ".svg");
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!renderer_.isValid()) return;
    QSize size = renderer_.defaultSize();
    if (image_.proportional) size.scale(this->size(), Qt::KeepAspectRatio);
    QPainter painter(this);
    renderer_.render(&painter, QRectF(QPointF(0, 0), size));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint())) image_.UserClick();
  }

 private:
  TImage& image_;
  QSvgRenderer renderer_;
};

class TimerBinding : public QObject, public TimerPeer {
 public:
  explicit TimerBinding(TTimer& timer) : timer_(timer) {
    connect(&qtimer_, &QTimer::timeout, this, [this] { timer_.UserTick(); });
    timer_.SetPeer(this);
    TimerChanged();
  }
  ~TimerBinding() override { timer_.SetPeer(nullptr); }

  void TimerChanged() override {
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

  // Controls come parents first, bottom to top.
  for (TControl* control : form.Controls()) {
    QWidget* parent = control->Parent() ? widgets_.at(control->Parent()->Name()) : client;
    QWidget* widget = CreateWidget(*control, parent);
    widget->setObjectName(QString::fromStdString(control->Name()));
    ApplyLayout(*widget, *control);
    widget->raise();
    widgets_[control->Name()] = widget;
  }
  SetTabOrder();
  for (TTimer* timer : form.Timers()) bindings_.push_back(std::make_unique<TimerBinding>(*timer));

  resize(form.clientWidth, form.clientHeight + menuBar()->sizeHint().height());
  if (QScreen* screen = this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  form_.SetPeer(this);
}

QtWindow::~QtWindow() {
  form_.SetPeer(nullptr);
  bindings_.clear();
}

QWidget* QtWindow::CreateWidget(TControl& control, QWidget* parent) {
  QWidget* widget = nullptr;
  if (auto* grid = dynamic_cast<TStringGrid*>(&control)) return new GridView(*grid, parent);
  if (auto* image = dynamic_cast<TImage*>(&control)) {
    auto* view = new ImageWidget(*image, parent);
    view->ControlChanged();
    return view;
  }
  if (auto* button = dynamic_cast<TButton*>(&control)) {
    auto* push = new QPushButton(parent);
    connect(push, &QPushButton::clicked, this, [button] { button->UserClick(); });
    widget = push;
  } else if (auto* radio = dynamic_cast<TRadioButton*>(&control)) {
    auto* qradio = new QRadioButton(parent);
    connect(qradio, &QRadioButton::clicked, this, [radio] { radio->UserClick(); });
    widget = qradio;
  } else if (auto* edit = dynamic_cast<TEdit*>(&control)) {
    auto* line = new QLineEdit(parent);
    connect(line, &QLineEdit::textEdited, this,
            [edit](const QString& text) { edit->UserTextChanged(text.toStdString()); });
    widget = line;
  } else if (dynamic_cast<TLabel*>(&control)) {
    widget = new QLabel(parent);
  } else {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    widget = panel;
  }
  auto binding = std::make_unique<ControlBinding>(control, widget);
  widget->installEventFilter(binding.get());
  binding->ControlChanged();
  bindings_.push_back(std::move(binding));
  return widget;
}

void QtWindow::CreateMenu() {
  std::map<TMenuItem*, QMenu*> menus;
  for (TMenuItem* item : form_.MenuItems()) {
    const QString caption = QString::fromStdString(item->caption);
    if (!item->parent) {
      QMenu* menu = menuBar()->addMenu(caption);
      menu->setObjectName(QString::fromStdString(item->Name()));
      connect(menu, &QMenu::aboutToShow, this, [item] { item->UserClick(); });
      menus[item] = menu;
      continue;
    }
    QAction* action = menus.at(item->parent)->addAction(caption);
    action->setObjectName(QString::fromStdString(item->Name()));
    connect(action, &QAction::triggered, this, [item] { item->UserClick(); });
  }
}

// Tab visits the controls of each parent by their tab order, entering panels in place.
void QtWindow::SetTabOrder() {
  std::vector<QWidget*> chain;
  std::function<void(const TControl*)> visit = [&](const TControl* parent) {
    std::vector<TControl*> children;
    for (TControl* c : form_.Controls())
      if (c->Parent() == parent && c->layout.tabOrder >= 0) children.push_back(c);
    std::stable_sort(children.begin(), children.end(),
                     [](auto* a, auto* b) { return a->layout.tabOrder < b->layout.tabOrder; });
    for (TControl* c : children) {
      if (dynamic_cast<TPanel*>(c))
        visit(c);
      else
        chain.push_back(widgets_.at(c->Name()));
    }
  };
  visit(nullptr);
  for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void QtWindow::CloseWindow() {
  close();
}

void QtWindow::closeEvent(QCloseEvent* event) {
  if (form_.Closed() || form_.UserCloseRequest())
    event->accept();
  else
    event->ignore();
}
