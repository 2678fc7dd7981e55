#include "platform/qt/qt_application.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <utility>

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_support.h"

void QtEventLoop::Post(std::function<void()> task) {
  QMetaObject::invokeMethod(
      qApp, [task = std::move(task)] { Application().DeliverPosted(task); }, Qt::QueuedConnection);
}

namespace {
// The die drawn here at the sizes desktops ask for: the SVG icon plugin, which QIcon would need
// for the file, is a package of its own on Debian 13 that a minimal system lacks.
QIcon DieIcon() {
  QSvgRenderer die(QStringLiteral(":/pictures/icon.svg"));
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    die.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}
}  // namespace

QtApplicationPeer::QtApplicationPeer() {
  Q_INIT_RESOURCE(resources);  // the pictures live in a static library
  // The design's condensed font, where the system lacks it: one of those the package depends on.
  QStringList condensed;
  for (const char* face : kCondensedFaces) condensed << face;
  QFont::insertSubstitutions("Arial Narrow", condensed);
  QApplication::setApplicationName(QString::fromStdString(Application().Title()));
  QApplication::setWindowIcon(DieIcon());
  qApp->installEventFilter(this);
  Application().SetPeer(this);
}

QtApplicationPeer::~QtApplicationPeer() {
  Application().SetPeer(nullptr);
}

// The window speaks German, so do the file dialogs, the boxes' buttons and the editors' context
// menus. The translation is loaded before the first of them, not before the first frame.
void QtApplicationPeer::SpeakGerman() {
  if (germanLoaded_) return;
  germanLoaded_ = true;
  if (german_.load(QLocale(QLocale::German), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&german_);
}

namespace {
// Ctrl+C anywhere in a message box copies its whole text, as message boxes do on Windows; Qt's
// own do so only there.
class CopiesText : public QObject {
 public:
  CopiesText(QString text, QObject* box) : QObject(box), text_(std::move(text)) {
    box->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress ||
        !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
      return false;
    QGuiApplication::clipboard()->setText(text_);
    return true;
  }

 private:
  QString text_;
};

QString ShownText(const std::string& text) {
  return QString::fromStdString(text).replace("\r\n", "\n");
}
}  // namespace

ApplicationPeer::Answer QtApplicationPeer::ShowErrorReport(const std::string& caption,
                                                           const std::string& text) {
  SpeakGerman();
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), ShownText(text),
                  QMessageBox::Ok | QMessageBox::Cancel, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  new CopiesText(box.text(), &box);
  return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

// A dialog of our own: QMessageBox would wrap the longer lines of the help text. Only a text too
// wide for the screen the box opens on wraps, at the share of it a box may take.
void QtApplicationPeer::ShowMessage(const std::string& caption, const std::string& text) {
  QWidget* owner = QApplication::activeWindow();
  QDialog box(owner);
  box.setWindowTitle(QString::fromStdString(caption));
  auto* label = new QLabel(ShownText(text), &box);
  label->setObjectName("MessageText");
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  const int room = screen->availableGeometry().width() * kMessageScreenPercent / 100 -
                   2 * box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
  if (label->sizeHint().width() > room) {
    label->setWordWrap(true);
    label->setFixedWidth(room);
  }
  new CopiesText(label->text(), &box);
  auto* ok = new QPushButton("&OK", &box);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
  auto* layout = new QVBoxLayout(&box);
  layout->addWidget(label);
  layout->addWidget(ok, 0, Qt::AlignRight);
  box.exec();
}

namespace {
// "Description|*.a;*.b|…" as Qt's "Description (*.a *.b);;…".
QStringList NameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  return filters;
}
}  // namespace

void QtApplicationPeer::ShowModal(TForm& form) {
  ShowFormModally(form, QApplication::activeWindow());
}

bool QtApplicationPeer::ExecuteFileDialog(TFileDialog& dialog) {
  SpeakGerman();
  QFileDialog box(QApplication::activeWindow());
  box.setDirectory(QString::fromStdString(dialog.initialDir));
  box.setNameFilters(NameFilters(dialog.filter));
  box.setFileMode(QFileDialog::AnyFile);
  if (dialog.DialogKind() == TFileDialog::Kind::Save) {
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setOption(QFileDialog::DontConfirmOverwrite, !dialog.overwritePrompt);
    box.setDefaultSuffix(QString::fromStdString(dialog.DefaultExtension()));
  }
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return false;
  dialog.fileName = box.selectedFiles().first().toStdString();
  return true;
}

// Qt reads what the window system holds only when it is asked to: a sync delivers it all now,
// and the filter lets no key or click of it through.
// Paint and expose events and the window manager's pings are handled; the window system keeps the
// input for later (DiscardInput drops it), and the ticks and posted tasks that come meanwhile
// reach no handler (TApplication::Deliver).
void QtApplicationPeer::KeepAlive() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::string QtApplicationPeer::ClipboardText() {
  return QGuiApplication::clipboard()->text().toStdString();
}

void QtApplicationPeer::SetClipboard(const ClipboardContent& content) {
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(content.text));
  data->setHtml(QString::fromStdString(content.html));
  QGuiApplication::clipboard()->setMimeData(data);  // which takes it
}

void QtApplicationPeer::DiscardInput() {
  qApp->installEventFilter(this);  // again: before every other filter, which sees nothing then
  discarding_ = true;
  QGuiApplication::sync();
  discarding_ = false;
}

namespace {
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Keeps the keyboard state that handlers ask about. Sees every key event before any widget.
bool QtApplicationPeer::eventFilter(QObject* watched, QEvent* event) {
  if (discarding_ && IsInput(event->type())) return true;
  if (event->type() == QEvent::ContextMenu) SpeakGerman();
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat())
      Application().SetKeyDown(VirtualKey(key->key()), event->type() == QEvent::KeyPress);
  }
  return QObject::eventFilter(watched, event);
}
