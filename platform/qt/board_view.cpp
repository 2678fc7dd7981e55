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
#include "platform/string_grid.h"

namespace {
// For a screen reader the board is a window named by its title: a plain top-level widget is read
// as a "filler".
QAccessibleInterface* BoardAccessible(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->isWindow() || widget->objectName() != "Tafelansicht") return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Window, widget->windowTitle());
}
}  // namespace

BoardView::BoardView(TForm& form)
    : form_(form),
      drawButton_(new QPushButton(kBoardDrawButton, this)),
      closeButton_(new QPushButton(kBoardCloseButton, this)) {
  static const bool accessible = (QAccessible::installFactory(BoardAccessible), true);
  (void)accessible;
  setObjectName("Tafelansicht");
  setWindowTitle("Tafelansicht");
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(kBoardBackground));
  setPalette(colours);
  setAutoFillBackground(true);
  // The keys stay the board's: Space on a focused "Schließen" would close it.
  for (QPushButton* button : {drawButton_, closeButton_}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(button->text());
  }
  connect(drawButton_, &QPushButton::clicked, this, &BoardView::Draw);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  // Many cells change in one draw: the board is laid out once, when they all have.
  form_.boardTable->contentsWatcher = [this] {
    if (layOutPending_) return;
    layOutPending_ = true;
    QTimer::singleShot(0, this, [this] {
      layOutPending_ = false;
      note_.clear();
      LayOut();
    });
  };
  LayOut();
}

BoardView::~BoardView() {
  form_.boardTable->contentsWatcher = nullptr;
}

void BoardView::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  form_.FocusHome();
}

void BoardView::ShowOn(QScreen* screen) {
  setScreen(screen);
  setGeometry(screen->geometry());
  showFullScreen();
}

QFont BoardView::Font(int pixelSize, bool caption) const {
  QFont font = QApplication::font();
  font.setPixelSize(std::max(pixelSize, 1));
  font.setBold(caption);
  return font;
}

void BoardView::LayOut() {
  const int dpi = screen() ? static_cast<int>(screen()->logicalDotsPerInch()) : kDesignDpi;
  layout_ = form_.OnBoardLayout(
      width(), height(), dpi, note_, [this](const std::string& text, int size, bool caption) {
        return QFontMetrics(Font(size, caption)).horizontalAdvance(QString::fromStdString(text));
      });
  for (QWidget* card : cards_) delete card;
  cards_.clear();
  for (const BoardCard& card : layout_.cards) {
    auto* reader = new QWidget(this);
    reader->setAttribute(Qt::WA_TransparentForMouseEvents);
    reader->setGeometry(card.x, card.y, card.width, card.height);
    reader->setAccessibleName(QString::fromStdString(card.caption.text));
    QStringList names;
    for (const BoardText& name : card.names) names << QString::fromStdString(name.text);
    reader->setAccessibleDescription(names.join(", "));
    reader->show();
    cards_.push_back(reader);
  }
  for (QWidget* note : notes_) delete note;
  notes_.clear();
  for (const BoardNote& note : layout_.notes) {
    auto* label = new QLabel(QString::fromStdString(note.text), this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Font(note.size, false));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, ToQColor(kBoardCard));
    label->setPalette(colours);
    label->setGeometry(note.x, note.y, note.width, BoardLineHeight(note.size));
    label->show();
    notes_.push_back(label);
  }
  // The notes and the buttons after the cards, for a screen reader as on the screen.
  QPushButton* const buttons[] = {drawButton_, closeButton_};
  for (size_t i = 0; i < std::size(buttons) && i < layout_.buttons.size(); ++i) {
    const BoardButton& place = layout_.buttons[i];
    buttons[i]->setGeometry(place.x, place.y, place.width, place.height);
    buttons[i]->setFont(Font(layout_.buttonSize, true));
    buttons[i]->raise();
  }
  update();
}

void BoardView::resizeEvent(QResizeEvent*) {
  LayOut();
}

void BoardView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont names = Font(layout_.nameSize, false), captions = Font(layout_.captionSize, true);
  const int nameLine = BoardLineHeight(layout_.nameSize);
  const int captionLine = BoardLineHeight(layout_.captionSize);
  for (const BoardCard& card : layout_.cards) {
    painter.fillRect(card.x, card.y, card.width, card.height, ToQColor(kBoardCard));
    painter.fillRect(card.x, card.y, card.width, layout_.bandHeight, ToQColor(card.band));
    painter.setPen(ToQColor(kBoardText));
    painter.setFont(captions);
    const int right = card.x + card.width;
    painter.drawText(QRect(card.caption.x, card.caption.y, right - card.caption.x, captionLine),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(card.caption.text));
    painter.setFont(names);
    for (const BoardText& name : card.names)
      painter.drawText(QRect(name.x, name.y, right - name.x, nameLine),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(name.text));
  }
}

void BoardView::Draw() {
  note_ = form_.OnBoardDraw ? form_.OnBoardDraw() : std::string();
  LayOut();
}

void BoardView::MoveToScreen(bool forward) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  const auto at = static_cast<size_t>(std::max<qsizetype>(screens.indexOf(screen()), 0));
  QScreen* next = screens.value(
      static_cast<qsizetype>(NextBoardScreen(static_cast<size_t>(screens.size()), at, forward)));
  if (!next || next == screen()) return;
  form_.boardScreen = next->name().toStdString();
  ShowOn(next);
}

void BoardView::keyPressEvent(QKeyEvent* event) {
  const uint16_t key = VirtualKey(event->key());
  const unsigned shift = Modifiers(event->modifiers());
  switch (BoardKey(key, shift)) {
    case BoardCommand::Draw:
      return Draw();
    case BoardCommand::Close:
      close();
      return;
    case BoardCommand::PreviousScreen:
      return MoveToScreen(false);
    case BoardCommand::NextScreen:
      return MoveToScreen(true);
    case BoardCommand::None:
      if (key == 0 || !form_.UserShortCut(key, shift)) QWidget::keyPressEvent(event);
  }
}
