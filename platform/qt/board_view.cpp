/*
 * Shows a TBoard in a frameless full-screen window and passes keys, button clicks, close requests
 * and size changes back to it. LayOut has the board compute places for the current size and fits
 * the child widgets to them; paintEvent then draws the cards from the board's current layout.
 * BoardBinding is the board's peer: it creates the view on ShowOn and drops it on Hide, so layout
 * requests without a view do nothing. View and binding hold only references to the board, which
 * must outlive them.
 */
#include "platform/qt/board_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/qt/qt_support.h"

namespace {
// For a screen reader the board is a window named by its title: a plain top-level widget is read
// as a "filler".
QAccessibleInterface* BoardAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // A null result leaves every other object to the remaining accessibility factories.
  if (!widget || !widget->isWindow() || widget->objectName() != "Tafelansicht") return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window, widget->windowTitle());
}
}  // namespace

BoardView::BoardView(TBoard& board) : board_(board) {
  // The static's initialiser runs once, with the first view, so later views do not install the
  // factory again.
  static const bool accessible = (QAccessible::installFactory(BoardAccessible), true);
  (void)accessible;
  setObjectName("Tafelansicht");
  setWindowTitle("Tafelansicht");
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(kBoardBackground));
  setPalette(colours);
  setAutoFillBackground(true);
  LayOut();
}

// Closed by the window system (Alt+F4): the board decides, and hides the view.
void BoardView::closeEvent(QCloseEvent* event) {
  event->ignore();
  board_.UserCommand(BoardCommand::Close);
}

void BoardView::ShowOn(QScreen* screen) {
  setScreen(screen);
  setGeometry(screen->geometry());
  showFullScreen();
}

QFont BoardView::Font(int pixelSize, bool caption) const {
  QFont font = QApplication::font();
  // Qt accepts only pixel sizes above zero, so a layout scaled down to nothing still gets a valid
  // font.
  font.setPixelSize(std::max(pixelSize, 1));
  font.setBold(caption);
  return font;
}

void BoardView::LayOut() {
  const int dpi = screen() ? static_cast<int>(screen()->logicalDotsPerInch()) : kDesignDpi;
  const BoardLayout& layout = board_.LayOut(
      width(), height(), dpi, [this](const std::string& text, int size, bool caption) {
        // Measured with the same Font that paints the cards and sets the notes and buttons, or the
        // computed places would not fit the text.
        return QFontMetrics(Font(size, caption)).horizontalAdvance(QString::fromStdString(text));
      });
  for (QWidget* card : cards_) delete card;
  cards_.clear();
  for (const BoardCard& card : layout.cards) {
    auto* reader = new QWidget(this);
    reader->setAttribute(Qt::WA_TransparentForMouseEvents);
    reader->setGeometry(card.x, card.y, card.width, card.height);
    reader->setAccessibleName(QString::fromStdString(BoardCardText(card)));
    // A child added to a parent that is already visible stays hidden until it is shown.
    reader->show();
    cards_.push_back(reader);
  }
  for (QWidget* note : notes_) delete note;
  notes_.clear();
  for (const BoardNote& note : layout.notes) {
    auto* label = new QLabel(QString::fromStdString(note.text), this);
    // With its automatic format a label would take text that looks like HTML for markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Font(note.size, false));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, ToQColor(kBoardCard));
    label->setPalette(colours);
    label->setGeometry(note.x, note.y, note.width, BoardLineHeight(note.size));
    label->show();
    notes_.push_back(label);
  }
  // The buttons after the cards and the notes, for a screen reader as on the screen. They stay:
  // a button's click lays the board out anew.
  for (size_t i = buttons_.size(); i < layout.buttons.size(); ++i) {
    auto* button = new QPushButton(this);
    button->setFocusPolicy(Qt::NoFocus);  // the keys stay the board's: Space would press it
    // The click looks its command up by index in the layout of that moment, so a button kept
    // through a new layout sends the current command, not the one it was created with.
    connect(button, &QPushButton::clicked, this,
            [this, i] { board_.UserCommand(board_.Layout().buttons.at(i).command); });
    button->show();
    buttons_.push_back(button);
  }
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    const BoardButton& place = layout.buttons[i];
    buttons_[i]->setText(QString::fromStdString(place.text));
    buttons_[i]->setAccessibleName(buttons_[i]->text());
    buttons_[i]->setGeometry(place.x, place.y, place.width, place.height);
    buttons_[i]->setFont(Font(layout.buttonSize, true));
    // The cards and notes were just created and lie above buttons kept from before; raising puts
    // the buttons back on top.
    buttons_[i]->raise();
  }
  // The cards are painted by the view itself, so new places show only after a repaint.
  update();
}

void BoardView::resizeEvent(QResizeEvent*) {
  LayOut();
}

void BoardView::paintEvent(QPaintEvent*) {
  const BoardLayout& layout = board_.Layout();
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont names = Font(layout.nameSize, false), captions = Font(layout.captionSize, true);
  const int nameLine = BoardLineHeight(layout.nameSize);
  const int captionLine = BoardLineHeight(layout.captionSize);
  for (const BoardCard& card : layout.cards) {
    painter.fillRect(card.x, card.y, card.width, card.height, ToQColor(kBoardCard));
    painter.fillRect(card.x, card.y, card.width, layout.bandHeight, ToQColor(card.band));
    painter.setPen(ToQColor(kBoardText));
    painter.setFont(captions);
    // Each text box runs from the text's own x to the card's right edge: a card at 100, 300 wide,
    // with a name at 110 gives a box 290 wide.
    const int right = card.x + card.width;
    painter.drawText(QRect(card.caption.x, card.caption.y, right - card.caption.x, captionLine),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(card.caption.text));
    painter.setFont(names);
    for (const BoardText& name : card.names)
      painter.drawText(QRect(name.x, name.y, right - name.x, nameLine),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(name.text));
  }
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  const uint16_t key = VirtualKey(event->key());
  // Keys without a virtual key code, and those the board declines, get Qt's default handling.
  if (key == 0 || !board_.UserKey(key, Modifiers(event->modifiers())))
    QWidget::keyPressEvent(event);
}

BoardBinding::BoardBinding(TBoard& board, QWidget* window) : board_(board), window_(window) {
  board_.SetPeer(this);
}

BoardBinding::~BoardBinding() {
  board_.SetPeer(nullptr);
}

BoardScreens BoardBinding::Screens() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  BoardScreens places;
  for (const QScreen* each : screens) {
    const QRect area = each->geometry();
    places.screens.push_back(
        {each->name().toStdString(), area.x(), area.y(), area.width(), area.height()});
  }
  // Not found (-1): out of range.
  places.window = static_cast<size_t>(screens.indexOf(window_->screen()));
  // Without a view the -1 turns into the largest size_t, which no screen index reaches.
  places.board = static_cast<size_t>(view_ ? screens.indexOf(view_->screen()) : -1);
  return places;
}

void BoardBinding::ShowOn(size_t screen) {
  // An index outside the current list, such as one for a screen since unplugged, falls back to the
  // window's own screen.
  QScreen* chosen =
      QGuiApplication::screens().value(static_cast<qsizetype>(screen), window_->screen());
  const bool opening = !view_;
  if (opening) {
    view_ = new BoardView(board_);
    // The parent owns the view, while Qt::Window keeps it a top-level window instead of a child
    // inside that parent.
    view_->setParent(window_, Qt::Window | Qt::FramelessWindowHint);
  }
  view_->ShowOn(chosen);
  // Only a new view is activated; one that moves to another screen leaves the focus where it is.
  if (opening) view_->activateWindow();
}

void BoardBinding::Hide() {
  if (!view_) return;
  view_->hide();
  // Hiding may be reached from the view's own handler, such as closeEvent, so deletion waits for
  // the event loop. The pointer is cleared at once, and the next ShowOn builds a fresh view.
  view_->deleteLater();
  view_ = nullptr;
}

void BoardBinding::LayOut() {
  if (view_) view_->LayOut();
}

void BoardBinding::PostLayOut() {
  // A zero timer fires only after control returns to the event loop. With the binding as its
  // context, the call is dropped if the binding is destroyed first.
  QTimer::singleShot(0, this, [this] { board_.PostedLayOut(); });
}
