/*
 * Builds the Qt widget for a form's control and keeps the two in step. CreateControlWidget picks
 * the widget class by the control's dynamic type; the widget registers itself as the control's
 * peer and takes its first state from it. From then on, changes made by the program arrive through
 * ControlChanged, which copies the state over, while clicks and typing go back through the
 * control's User… methods. The widget only refers to its control, so the control must outlive it.
 */
#include "platform/qt/qt_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <stdexcept>
#include <typeinfo>

#include "platform/qt/grid_view.h"
#include "platform/qt/qt_support.h"

namespace {

// Ties a widget to its control for the widget's life.
template <class Control, class Widget>
class Bound : public Widget, public ControlPeer {
 public:
  Bound(Control& control, QWidget* parent) : Widget(parent), control_(control) {
    // The derived widget does not exist yet, so a virtual call from here would not reach its
    // ControlChanged; each derived constructor calls that itself once its members are ready.
    control_.SetPeer(this);
  }
  ~Bound() override { control_.SetPeer(nullptr); }

 protected:
  Control& control_;
};

class ButtonWidget : public Bound<TButton, QPushButton> {
 public:
  ButtonWidget(TButton& button, QWidget* parent) : Bound(button, parent) {
    connect(this, &QPushButton::clicked, this, [this] { control_.UserClick(); });
    ControlChanged();
  }
  void ControlChanged() override {
    SyncControl(*this, control_);
    setText(QString::fromStdString(control_.Caption()));
  }
};

class RadioWidget : public Bound<TRadioButton, QRadioButton> {
 public:
  RadioWidget(TRadioButton& radio, QWidget* parent) : Bound(radio, parent) {
    // clicked comes from the user's action and not from setChecked, so the state set in
    // ControlChanged does not come back as a click.
    connect(this, &QRadioButton::clicked, this, [this] { control_.UserClick(); });
    ControlChanged();
  }
  void ControlChanged() override {
    SyncControl(*this, control_);
    setText(QString::fromStdString(control_.Caption()));
    setChecked(control_.Checked());
  }
};

class LabelWidget : public Bound<TLabel, QLabel> {
 public:
  LabelWidget(TLabel& label, QWidget* parent) : Bound(label, parent) { ControlChanged(); }
  void ControlChanged() override {
    SyncControl(*this, control_);
    setText(QString::fromStdString(control_.Caption()));
  }
};

class PanelWidget : public Bound<TPanel, QFrame> {
 public:
  PanelWidget(TPanel& panel, QWidget* parent) : Bound(panel, parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    ControlChanged();
  }
  void ControlChanged() override {
    SyncControl(*this, control_);
    QPalette colours = palette();
    // Only the Window role changes, the one setAutoFillBackground paints with. Children inherit
    // it, which is why GridView puts the application's colour back for itself.
    colours.setColor(QPalette::Window, ToQColor(control_.Color()));
    setPalette(colours);
  }
};

class EditWidget : public Bound<TEdit, QLineEdit> {
 public:
  EditWidget(TEdit& edit, QWidget* parent) : Bound(edit, parent) {
    // textEdited stays silent on setText, so a text set by the program is not reported as typed.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { control_.UserTextChanged(text.toStdString()); });
    ControlChanged();
  }
  void ControlChanged() override {
    SyncControl(*this, control_);
    const QString text = QString::fromStdString(control_.Text());
    // setText moves the cursor to the end and drops the selection and the undo history, so a text
    // that is already there is left alone, as when the change began with typing here.
    if (this->text() != text) setText(text);
  }

 protected:
  // A typed character passes the key handler first. Keys that type no character (Delete, Tab,
  // the arrows) and shortcuts (paste) are the field's own: X11 gives Delete the text 0x7F and
  // Tab 0x09, so the text alone does not tell.
  void keyPressEvent(QKeyEvent* event) override {
    // One character, also one outside the BMP (two UTF-16 units).
    const QList<uint> typed = event->text().toUcs4();
    const bool backspace = event->key() == Qt::Key_Backspace;
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Past this test typed holds exactly one character unless the key is Backspace, so front()
    // below is never called on an empty list.
    if (shortcut || !(backspace || (typed.size() == 1 && QChar::isPrint(typed.front()))))
      return QLineEdit::keyPressEvent(event);
    const char32_t key = backspace ? U'\b' : typed.front();
    const char32_t result = control_.UserKeyPress(key);
    // The handler's answer decides: the same character takes Qt's normal path, 0 swallows the key,
    // and another one replaces it. If 'a' is answered with 'A', only 'A' goes in, over any
    // selected text.
    if (result == key)
      QLineEdit::keyPressEvent(event);
    else if (result != 0)
      insert(QString(QChar(result)));
  }
};

// Draws an image control's picture from the compiled-in resources.
class ImageWidget : public Bound<TImage, QWidget> {
 public:
  ImageWidget(TImage& image, QWidget* parent) : Bound(image, parent) { ControlChanged(); }

  void ControlChanged() override {
    SyncControl(*this, control_);
    const QString file = ":/pictures/" + QString::fromStdString(control_.Picture()) + ".svg";
    // The path is never empty but file_ starts empty, so the first call always loads. Later calls
    // parse the SVG again only for another picture.
    if (file != file_) {
      file_ = file;
      renderer_.load(file);
      QAccessibleEvent named(this, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&named);
    }
    update();
  }
  TImage& Image() { return control_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!renderer_.isValid()) return;
    const int dpi = LayoutDpi(*this);
    QSize size(Scaled(renderer_.defaultSize().width(), dpi),
               Scaled(renderer_.defaultSize().height(), dpi));
    // Fits the picture into the widget, enlarging it if need be: 200 x 100 in a widget of 100 x
    // 100 becomes 100 x 50, drawn from the top left corner. Otherwise it keeps its scaled size and
    // is cut at the widget's edge.
    if (control_.proportional) size.scale(this->size(), Qt::KeepAspectRatio);
    QPainter painter(this);
    renderer_.render(&painter, QRectF(QPointF(0, 0), size));
  }
  // Only the left button clicks, pressed and released on the picture: the release of a double-click
  // that closed a dialog over it is no click.
  void mousePressEvent(QMouseEvent* event) override {
    // Qt's default double-click handling calls this too, so the second click of a quick pair also
    // counts.
    if (event->button() == Qt::LeftButton) pressed_ = true;
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    // Qt sends the release to the widget that got the press, even when the pointer has left it,
    // hence the test of the position.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    // Cleared before UserClick, whose handler may run a dialog's event loop: a release arriving
    // meanwhile must not find the old press.
    pressed_ = false;
    if (click) control_.UserClick();
  }

 private:
  bool pressed_ = false;
  QString file_;
  QSvgRenderer renderer_;
};

// A picture with a name is a button that says what a click does; one without is decoration.
class ImageAccessible : public QAccessibleWidget {
 public:
  // The role is settled here, when Qt first asks for the interface, which it then keeps; the name
  // is read afresh on each request.
  explicit ImageAccessible(ImageWidget* widget)
      : QAccessibleWidget(widget, widget->Image().PictureName().empty() ? QAccessible::Graphic
                                                                        : QAccessible::Button),
        image_(widget->Image()) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QString::fromStdString(image_.PictureName());
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    return role() == QAccessible::Button ? QStringList{pressAction()} : QStringList{};
  }
  // A screen reader's press takes the same way as a mouse click; decoration offers no action and
  // ignores one asked for.
  void doAction(const QString& action) override {
    if (action == pressAction() && role() == QAccessible::Button) image_.UserClick();
  }

 private:
  TImage& image_;
};

// ImageWidget has no Q_OBJECT, so Qt's class name cannot identify it and the cast must. A null
// result lets Qt go on to its other factories.
QAccessibleInterface* AccessibleImage(const QString&, QObject* object) {
  auto* image = dynamic_cast<ImageWidget*>(object);
  return image ? new ImageAccessible(image) : nullptr;
}

// The first cast that fits wins, so a control type derived from another one listed here must be
// tested before it. A new kind of control needs a line here, or creating it throws.
QWidget* NewWidget(TControl& control, QWidget* parent) {
  if (auto* grid = dynamic_cast<TStringGrid*>(&control)) return new GridView(*grid, parent);
  if (auto* button = dynamic_cast<TButton*>(&control)) return new ButtonWidget(*button, parent);
  if (auto* radio = dynamic_cast<TRadioButton*>(&control)) return new RadioWidget(*radio, parent);
  if (auto* edit = dynamic_cast<TEdit*>(&control)) return new EditWidget(*edit, parent);
  if (auto* label = dynamic_cast<TLabel*>(&control)) return new LabelWidget(*label, parent);
  if (auto* panel = dynamic_cast<TPanel*>(&control)) return new PanelWidget(*panel, parent);
  if (auto* image = dynamic_cast<TImage*>(&control)) return new ImageWidget(*image, parent);
  throw std::logic_error("No Qt widget for the control " + control.Name() + " of kind " +
                         typeid(control).name());
}

}  // namespace

QWidget* CreateControlWidget(TControl& control, QWidget* parent) {
  // Installed once, on the first call, and before the widget is made, because an ImageWidget
  // already sends an accessibility event from its constructor.
  [[maybe_unused]] static const bool accessibleImages =
      (QAccessible::installFactory(AccessibleImage), true);
  QWidget* widget = NewWidget(control, parent);
  widget->setObjectName(QString::fromStdString(control.Name()));
  ApplyLayout(*widget, control);
  return widget;
}
