#include "platform/linux/linux_open_with.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "mime_package.h"
#include "platform/errors.h"

const char* const LinuxOpenWith::kEntryFile = "riegenlos-local.desktop";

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

// The desktop entry as we write it: these around the Exec line's program.
constexpr char kEntryHead[] =
    "[Desktop Entry]\n"
    "Type=Application\n"
    "Name=Riegenlos\n"
    "Comment=Gruppenbildung per Zufallsgenerator\n"
    "Exec=";
constexpr char kEntryTail[] =
    " %f\n"
    "MimeType=application/x-riegenlos-liste;\n"
    "Terminal=false\n"
    "Categories=Education;\n";

std::string ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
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

std::string LinuxOpenWith::DesktopEntry(const std::string& executable) {
  return std::string(kEntryHead) + ExecArgument(executable) + kEntryTail;
}

std::optional<std::string> LinuxOpenWith::EntryProgram(const std::string& entry) {
  if (!entry.starts_with(kEntryHead) || !entry.ends_with(kEntryTail)) return std::nullopt;
  const std::string exec = entry.substr(
      std::string_view(kEntryHead).size(),
      entry.size() - std::string_view(kEntryHead).size() - std::string_view(kEntryTail).size());
  // Undoes ExecArgument: the string value's escapes, then the quoting.
  std::string quoted;
  for (size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] != '\\' || i + 1 == exec.size()) {
      quoted += exec[i];
      continue;
    }
    const char escaped = exec[++i];
    quoted += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped;
  }
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  std::string program;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    if ((quoted[i] == '\\' || quoted[i] == '%') && i + 2 < quoted.size()) ++i;
    program += quoted[i];
  }
  return program;
}

void LinuxOpenWith::Register() {
  const QString applications = DataHome() + "/applications";
  bool entriesChanged = false;
  // An entry of ours under the package's id (written by earlier versions) would hide the
  // package's own entry from the menu and from double-clicks: it goes.
  const QString shadowing = applications + "/riegenlos.desktop";
  if (EntryProgram(ReadAll(shadowing)) && QFile::remove(shadowing)) entriesChanged = true;

  // The entry of a program that no longer exists (a build folder deleted, a copy moved) would
  // start nothing: it is replaced. One whose program is still there stays.
  const QString own = applications + "/" + kEntryFile;
  const std::optional<std::string> registered = EntryProgram(ReadAll(own));
  const bool stale = registered && !QFileInfo(QString::fromStdString(*registered)).isExecutable();

  // An installed program (<prefix>/bin) whose package brought its own entry needs none of ours.
  const QDir bin = QFileInfo(QString::fromStdString(executable_)).dir();
  const bool installed = bin.dirName() == "bin" &&
                         QFile::exists(bin.filePath("../share/applications/riegenlos.desktop"));
  if (installed) {
    if (stale && QFile::remove(own)) entriesChanged = true;
  } else if (!registered || stale || *registered == executable_) {
    if (WriteIfDifferent(own, DesktopEntry(executable_))) entriesChanged = true;
  }
  // A cache tool that is not installed does not start, which is as good as a refreshed cache.
  if (entriesChanged)
    processes_.StartDetached("update-desktop-database", {applications.toStdString()});
  if (!installed &&
      WriteIfDifferent(DataHome() + "/mime/packages/riegenlos-liste.xml", kMimePackage))
    processes_.StartDetached("update-mime-database", {(DataHome() + "/mime").toStdString()});
}
