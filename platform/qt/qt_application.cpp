#include "platform/qt/qt_application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>

#include "platform/qt/qt_support.h"

QtApplicationPeer::QtApplicationPeer() {
  Q_INIT_RESOURCE(resources);  // the pictures live in a static library
  // The design's condensed font, where the system lacks it.
  QFont::insertSubstitution("Arial Narrow", "Liberation Sans Narrow");
  QApplication::setApplicationName(QString::fromStdString(Application().Title()));
  QApplication::setWindowIcon(QIcon(":/pictures/icon.svg"));
  qApp->installEventFilter(this);
  Application().SetPeer(this);
}

QtApplicationPeer::~QtApplicationPeer() {
  Application().SetPeer(nullptr);
}

ApplicationPeer::Answer QtApplicationPeer::ShowErrorReport(const std::string& caption,
                                                           const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                  QString::fromStdString(text).replace("\r\n", "\n"),
                  QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

void QtApplicationPeer::ShowMessage(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                  QString::fromStdString(text).replace("\r\n", "\n"), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.addButton("&OK", QMessageBox::AcceptRole);
  box.exec();
}

// Keeps the keyboard state that handlers ask about. Sees every key event before any widget.
bool QtApplicationPeer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat())
      Application().SetKeyDown(VirtualKey(key->key()), event->type() == QEvent::KeyPress);
  }
  return QObject::eventFilter(watched, event);
}
