#include "platform/linux/linux_automation.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/convert.h"
#include "platform/linux/desktop_apps.h"
#include "platform/linux/lazy_library.h"
#include "platform/spreadsheet_server.h"

namespace {

LazyLibrary& XlsxWriter() {
  // Debian 13 has soname 8, Debian 12 soname 4, some releases between them 6. Every function
  // called through XLSX() below (workbook_new, workbook_add_worksheet, workbook_add_format,
  // format_set_border, worksheet_write_string, worksheet_write_blank, worksheet_set_column,
  // workbook_close, lxw_strerror) has the same C signature in all three; the enums passed
  // (LXW_BORDER_THIN) and compared (LXW_NO_ERROR) have kept their values.
  static LazyLibrary xlsxwriter(
      {"libxlsxwriter.so.8", "libxlsxwriter.so.6", "libxlsxwriter.so.4"},
      "Für »Export Excel« fehlt die Bibliothek libxlsxwriter (Paket libxlsxwriter8 oder "
      "libxlsxwriter4).");
  return xlsxwriter;
}
#define XLSX(name) LAZY_FUNCTION(XlsxWriter(), name)

// libxlsxwriter writes its numbers (the page margins, among others) with printf, which follows
// the program's locale: under a German one "0,7", which spreadsheet applications refuse. While
// one lives, this thread formats numbers as C does.
class CNumbers {
 public:
  CNumbers()
      : c_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))),
        previous_(c_ ? uselocale(c_) : nullptr) {
    if (!c_) throw EOSError(errno);
  }
  ~CNumbers() {
    uselocale(previous_);
    freelocale(c_);
  }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  locale_t c_;
  locale_t previous_;
};

// Each workbook's folder under the temporary folder: the prefix and mkdtemp's six characters.
constexpr std::string_view kFolderPrefix = "riegenlos-XXXXXX";
constexpr auto kWorkbookLife = std::chrono::hours(24);

// Whether a file is one the export wrote: "Mappe", digits, ".xlsx". A teacher's "Mappe1 -
// 7b.xlsx" saved beside it is not.
bool ExportedWorkbook(std::string_view name) {
  constexpr std::string_view prefix = "Mappe", suffix = ".xlsx";
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return false;
  name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The names in an open folder, but "." and ".."; nothing when it cannot be read.
std::optional<std::vector<std::string>> NamesIn(int folder) {
  const int own = dup(folder);  // the listing closes its handle
  DIR* listing = own >= 0 ? fdopendir(own) : nullptr;
  if (!listing) {
    if (own >= 0) close(own);
    return std::nullopt;
  }
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const bool read = errno == 0;
  closedir(listing);
  if (!read) return std::nullopt;
  return names;
}

// Removes a folder of ours that no spreadsheet application still shows: our name, our user,
// nothing in it but our workbooks (an application that has one open keeps its lock file beside
// it), and nothing changed there since before. It is checked and emptied through one open handle,
// never by its path again: a folder swapped in meanwhile is not the one emptied.
void RemoveIfStale(int temporary, const std::string& name, time_t before) {
  if (name.size() != kFolderPrefix.size() || !name.starts_with("riegenlos-")) return;
  const Descriptor folder(
      openat(temporary, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info = {};
  if (folder.get() < 0 || fstat(folder.get(), &info) != 0 || info.st_uid != geteuid() ||
      info.st_mtime > before)
    return;
  const std::optional<std::vector<std::string>> files = NamesIn(folder.get());
  if (!files) return;
  for (const std::string& file : *files)
    if (!ExportedWorkbook(file) ||
        fstatat(folder.get(), file.c_str(), &info, AT_SYMLINK_NOFOLLOW) || !S_ISREG(info.st_mode) ||
        info.st_mtime > before)
      return;
  for (const std::string& file : *files)
    if (unlinkat(folder.get(), file.c_str(), 0) != 0) return;
  // Removes only an empty folder: whatever stands under the name by now loses nothing.
  unlinkat(temporary, name.c_str(), AT_REMOVEDIR);
}

// Workbooks of earlier exports would pile up in the temporary folder; a day later they go. Only in
// a temporary folder that is the teacher's own or sticky: in any other, other users may rename
// what is in it.
void RemoveOldWorkbookFolders(const std::filesystem::path& temporary) {
  const Descriptor folder(open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info = {};
  if (folder.get() < 0 || fstat(folder.get(), &info) != 0 ||
      (info.st_uid != geteuid() && !(info.st_mode & S_ISVTX)))
    return;
  const time_t before =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - kWorkbookLife);
  if (const auto names = NamesIn(folder.get()))
    for (const std::string& name : *names) RemoveIfStale(folder.get(), name, before);
}

// The cell texts as text, a thin border around each bordered cell, nothing else; the path of
// the file written.
std::string WriteWorkbook(const SheetWorkbook& book, const std::string& name) {
  RemoveOldWorkbookFolders(std::filesystem::temp_directory_path());
  std::string folder = (std::filesystem::temp_directory_path() / kFolderPrefix).string();
  if (!mkdtemp(folder.data())) throw EOSError(errno);
  const std::string path = folder + "/" + name;
  const CNumbers numbers;
  lxw_workbook* workbook = XLSX(workbook_new)(path.c_str());
  if (!workbook) throw EFCreateError(path);
  lxw_worksheet* sheet = XLSX(workbook_add_worksheet)(workbook, nullptr);
  lxw_format* border = XLSX(workbook_add_format)(workbook);
  XLSX(format_set_border)(border, LXW_BORDER_THIN);
  const auto fail = [workbook](lxw_error error) {
    XLSX(workbook_close)(workbook);
    throw ERiegenlos(XLSX(lxw_strerror)(error));
  };
  for (const auto& [position, cell] : book.cells) {
    const auto row = static_cast<lxw_row_t>(position.first - 1);
    const auto col = static_cast<lxw_col_t>(position.second - 1);
    lxw_format* format = cell.bordered ? border : nullptr;
    lxw_error error = LXW_NO_ERROR;
    if (cell.written && !cell.text.empty())
      error = XLSX(worksheet_write_string)(sheet, row, col, cell.text.c_str(), format);
    else if (format)
      error = XLSX(worksheet_write_blank)(sheet, row, col, format);
    if (error != LXW_NO_ERROR) fail(error);
  }
  for (const auto& [col, width] : SheetColumnWidths(book)) {
    const auto sheetCol = static_cast<lxw_col_t>(col - 1);
    const lxw_error error =
        XLSX(worksheet_set_column)(sheet, sheetCol, sheetCol, static_cast<double>(width), nullptr);
    if (error != LXW_NO_ERROR) fail(error);
  }
  const lxw_error error = XLSX(workbook_close)(workbook);
  if (error != LXW_NO_ERROR) throw ERiegenlos(XLSX(lxw_strerror)(error));
  return path;
}

}  // namespace

std::shared_ptr<AutomationObject> LinuxAutomation::Create(const std::string& progId) {
  // The texts are the system's messages for these failures on Windows.
  if (progId != "Excel.Application") throw ERiegenlos("Invalid class string");
  if (DefaultApplicationCommand(kXlsxType, "Mappe1.xlsx").empty())
    throw ERiegenlos("Class not registered");
  return NewSpreadsheetApplication(
      loop_, [&processes = processes_](const SheetWorkbook& book, const std::string& name) {
        const std::vector<std::string> command =
            DefaultApplicationCommand(kXlsxType, WriteWorkbook(book, name));
        if (!command.empty())
          processes.StartDetached(command.front(), {command.begin() + 1, command.end()});
      });
}
