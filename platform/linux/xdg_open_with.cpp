#include "platform/linux/xdg_open_with.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "mime_package.h"
#include "platform/errors.h"

const char* const XdgOpenWith::kMimeType = "application/x-riegenlos-liste";

namespace {

// One argument of an Exec line: quoted, with the characters that are special inside quotes
// escaped, and then escaped once more as a desktop entry string value.
std::string ExecArgument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (char c : quoted) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\r':
        value += "\\r";
        break;
      default:
        value += c;
    }
  }
  return value;
}

QString DataHome() {
  const QString set = qEnvironmentVariable("XDG_DATA_HOME");
  return set.isEmpty() ? QDir::homePath() + "/.local/share" : set;
}

// Returns whether the file was written.
bool WriteIfDifferent(const QString& path, const std::string& content) {
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll().toStdString() == content)
    return false;
  if (!QDir().mkpath(QFileInfo(path).path()))
    throw ERiegenlos("Cannot create " + path.toStdString());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(content.data(), static_cast<qint64>(content.size())) !=
          static_cast<qint64>(content.size()) ||
      !file.commit())
    throw ERiegenlos(file.errorString().toStdString());
  return true;
}

}  // namespace

std::string XdgOpenWith::DesktopEntry(const std::string& executable) {
  return std::string("[Desktop Entry]\n") +
         "Type=Application\n"
         "Name=Riegenlos\n"
         "Comment=Gruppenbildung per Zufallsgenerator\n"
         "Exec=" +
         ExecArgument(executable) + " %f\n" + "MimeType=" + kMimeType + ";\n" +
         "Terminal=false\n"
         "Categories=Education;\n";
}

void XdgOpenWith::Register() {
  // An installed program (<prefix>/bin) whose package brought its own entry needs none of ours.
  const QDir bin = QFileInfo(QString::fromStdString(executable_)).dir();
  if (bin.dirName() == "bin" &&
      QFile::exists(bin.filePath("../share/applications/riegenlos.desktop")))
    return;
  const QString data = DataHome();
  // A cache tool that is not installed does not start, which is as good as a refreshed cache.
  if (WriteIfDifferent(data + "/applications/riegenlos.desktop", DesktopEntry(executable_)))
    processes_.StartDetached("update-desktop-database", {(data + "/applications").toStdString()});
  if (WriteIfDifferent(data + "/mime/packages/riegenlos-liste.xml", kMimePackage))
    processes_.StartDetached("update-mime-database", {(data + "/mime").toStdString()});
}
