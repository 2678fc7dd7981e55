#include "platform/qt/qt_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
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
    control_.SetPeer(this);
  }
  ~Bound() override { control_.SetPeer(nullptr); }
  void TakeFocus() override { this->setFocus(Qt::OtherFocusReason); }

 protected:
  Control& control_;
};

class ButtonWidget : public Bound<TButton, QPushButton> {
 public:
  ButtonWidget(TButton& button, QWidget* parent) : Bound(button, parent) {
    connect(this, &QPushButton::clicked, this, [this] { control_.UserClick(); });
    // In a dialog Return is the default button's, wherever the focus is.
    setAutoDefault(false);
    setDefault(button.isDefault);
    ControlChanged();
  }
  void ControlChanged() override {
    SyncControl(*this, control_);
    setText(QString::fromStdString(control_.Caption()));
  }
};

// A radio button or a check box with its mark as the control has it.
template <class Control, class Widget>
class MarkedWidget : public Bound<Control, Widget> {
 public:
  MarkedWidget(Control& control, QWidget* parent) : Bound<Control, Widget>(control, parent) {
    this->connect(this, &Widget::clicked, this, [this] { this->control_.UserClick(); });
    ControlChanged();
  }
  void ControlChanged() override {
    SyncControl(*this, this->control_);
    this->setText(QString::fromStdString(this->control_.Caption()));
    this->setChecked(this->control_.Checked());
  }
};

// Items as high as their text needs: the style's height, from the face's line metrics, cuts the
// accents of a face that leaves them out.
class TextRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), TextRowHeight(option.font)));
    return size;
  }
};

// A greyed line says so to a screen reader too. With check boxes, Space ticks, as a click does.
class ListWidget : public Bound<TListBox, QListWidget> {
 public:
  ListWidget(TListBox& list, QWidget* parent) : Bound(list, parent) {
    setItemDelegate(new TextRows(this));
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
      if (!applying_) control_.UserSelect(row);
    });
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
      if (!applying_)
        control_.UserCheck(static_cast<size_t>(row(item)), item->checkState() == Qt::Checked);
    });
    ControlChanged();
  }
  void ControlChanged() override {
    SyncControl(*this, control_);
    applying_ = true;
    const std::vector<TListItem>& items = control_.Items();
    if (count() != static_cast<int>(items.size())) {
      clear();
      for (size_t line = 0; line < items.size(); ++line) new QListWidgetItem(this);
    }
    for (int line = 0; line < count(); ++line) Show(*item(line), items[line]);
    if (currentRow() != control_.ItemIndex()) setCurrentRow(control_.ItemIndex());
    applying_ = false;
  }

 private:
  void Show(QListWidgetItem& shown, const TListItem& line) {
    shown.setText(QString::fromStdString(line.text));
    if (control_.checkBoxes) {
      shown.setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      shown.setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
    }
    shown.setForeground(
        palette().color(line.enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  }
  bool applying_ = false;  // the program sets the lines: no change comes back as input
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

QWidget* NewWidget(TControl& control, QWidget* parent) {
  if (auto* grid = dynamic_cast<TStringGrid*>(&control)) return new GridView(*grid, parent);
  if (auto* button = dynamic_cast<TButton*>(&control)) return new ButtonWidget(*button, parent);
  if (auto* radio = dynamic_cast<TRadioButton*>(&control))
    return new MarkedWidget<TRadioButton, QRadioButton>(*radio, parent);
  if (auto* box = dynamic_cast<TCheckBox*>(&control))
    return new MarkedWidget<TCheckBox, QCheckBox>(*box, parent);
  if (auto* list = dynamic_cast<TListBox*>(&control)) return new ListWidget(*list, parent);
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

std::map<std::string, QWidget*> CreateFormWidgets(const TForm& form, QWidget& client) {
  std::map<std::string, QWidget*> widgets;
  // Controls come parents first, bottom to top.
  for (TControl* control : form.Controls()) {
    QWidget* parent = control->Parent() ? widgets.at(control->Parent()->Name()) : &client;
    QWidget* widget = CreateControlWidget(*control, parent);
    widget->raise();
    widgets[control->Name()] = widget;
  }
  const std::vector<TControl*> chain = form.TabOrder();
  for (size_t i = 1; i < chain.size(); ++i)
    QWidget::setTabOrder(widgets.at(chain[i - 1]->Name()), widgets.at(chain[i]->Name()));
  return widgets;
}
