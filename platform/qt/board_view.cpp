#include "platform/qt/board_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "platform/qt/qt_support.h"

BoardView::BoardView(TForm& form, QScreen* screen) : form_(form) {
  setObjectName("Tafelansicht");
  setWindowTitle("Tafelansicht");
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(kBoardBackground));
  setPalette(colours);
  setAutoFillBackground(true);
  if (screen) setGeometry(screen->geometry());
  LayOut();
}

QFont BoardView::Font(int pixelSize, bool caption) const {
  QFont font = QApplication::font();
  font.setPixelSize(std::max(pixelSize, 1));
  font.setBold(caption);
  return font;
}

void BoardView::LayOut() {
  layout_ = form_.OnBoardLayout(
      width(), height(), [this](const std::string& text, int size, bool caption) {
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

void BoardView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F11:
      close();
      return;
    case Qt::Key_Space:
      if (form_.OnBoardDraw) form_.OnBoardDraw(nullptr);
      LayOut();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void BoardView::mousePressEvent(QMouseEvent*) {
  close();
}
