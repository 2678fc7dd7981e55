#include "platform/linux/linux_open_with.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <filesystem>

#include "mime_package.h"
#include "platform/errors.h"
#include "platform/system.h"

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
// The last line is the mark of an entry of ours: an entry without it is someone else's, also one
// the teacher edited, and is never replaced or removed.
constexpr char kEntryTail[] =
    " %f\n"
    "MimeType=application/x-riegenlos-liste;\n"
    "Terminal=false\n"
    "Categories=Education;\n"
    "X-Riegenlos-Generated=true\n";

// Larger than any file the program writes there.
constexpr uint64_t kMaxOwnFileBytes = 64 * 1024;

// What stands under a name the program writes to on its own.
struct Found {
  bool missing = false;
  std::optional<std::string> text;  // nothing: not a regular file small enough to be ours
};

// Reads only a regular file of bounded size: a FIFO there would block the start, a link to a
// device could be read without end.
Found Look(const QString& path) {
  std::error_code error;
  const auto type = std::filesystem::symlink_status(path.toStdString(), error).type();
  if (type == std::filesystem::file_type::not_found) return {true, std::nullopt};
  try {
    return {false, ReadRegularFile(path.toStdString(), kMaxOwnFileBytes)};
  } catch (const ERiegenlos&) {
    return {};
  }
}

// $XDG_DATA_HOME, where it is an absolute path (a relative one is to be ignored), else
// ~/.local/share.
QString DataHome() {
  const QString set = qEnvironmentVariable("XDG_DATA_HOME");
  return QDir::isAbsolutePath(set) ? set : QDir::homePath() + "/.local/share";
}

// Writes a new file and renames it over the name: a link there is replaced, never written
// through.
void Replace(const QString& path, const std::string& content) {
  if (!QDir().mkpath(QFileInfo(path).path()))
    throw ERiegenlos("Cannot create " + path.toStdString());
  FileReplacement file(path.toStdString(), FileReplacement::Links::kReplace);
  file.Write(content);
  file.Commit();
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

void LinuxOpenWith::RefreshCache(const std::string& tool, const std::string& folder) {
  processes_.StartDetached("timeout",
                           {"--kill-after=2", std::to_string(kCacheToolSeconds), tool, folder});
}

void LinuxOpenWith::Register() {
  const QString applications = DataHome() + "/applications";
  bool entriesChanged = false;
  // An entry of ours under the package's id (written by earlier versions) would hide the
  // package's own entry from the menu and from double-clicks: it goes.
  const QString shadowing = applications + "/riegenlos.desktop";
  if (const Found found = Look(shadowing);
      found.text && EntryProgram(*found.text) && QFile::remove(shadowing))
    entriesChanged = true;

  // The entry of a program that no longer exists (a build folder deleted, a copy moved) would
  // start nothing: it is replaced. One whose program is still there stays, and so does
  // anything that is not an entry of ours.
  const QString own = applications + "/" + kEntryFile;
  const Found found = Look(own);
  const std::optional<std::string> registered =
      found.text ? EntryProgram(*found.text) : std::nullopt;
  const bool stale = registered && !QFileInfo(QString::fromStdString(*registered)).isExecutable();

  // An installed program (<prefix>/bin) whose package brought its own entry needs none of ours.
  const QDir bin = QFileInfo(QString::fromStdString(executable_)).dir();
  const bool installed = bin.dirName() == "bin" &&
                         QFile::exists(bin.filePath("../share/applications/riegenlos.desktop"));
  const std::string entry = DesktopEntry(executable_);
  if (installed) {
    if (stale && QFile::remove(own)) entriesChanged = true;
  } else if (found.missing || (stale && found.text != entry)) {
    Replace(own, entry);
    entriesChanged = true;
  }
  // A cache tool that is not installed does not start, which is as good as a refreshed cache.
  if (entriesChanged) RefreshCache("update-desktop-database", applications.toStdString());
  if (installed) return;
  // The MIME type's file carries the program's name: what stands there is an older version's.
  const QString mime = DataHome() + "/mime/packages/riegenlos-liste.xml";
  if (const Found package = Look(mime);
      package.missing || (package.text && *package.text != kMimePackage)) {
    Replace(mime, kMimePackage);
    RefreshCache("update-mime-database", (DataHome() + "/mime").toStdString());
  }
}
