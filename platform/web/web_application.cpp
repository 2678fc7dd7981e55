/*
 * Carries the program's requests for boxes, files, clipboard, printing and workbooks to the
 * functions of web_page.js. Some requests finish only after the handler has returned: a save
 * dialog merely notes the path in savedFile, and HandOverFiles offers the written file later;
 * posted tasks wait in one queue until RunPostedTasks. A paste works the other way round: its text
 * is held in pasted while a PastedText lives, and ClipboardText answers from it. Strings that the
 * page returns belong to the caller and are released with free.
 */
#include "platform/web/web_application.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/spreadsheet_server.h"
#include "platform/web/web_window.h"

extern "C" {
// web_page.js
int RlBox(const char* caption, const char* text, int withCancel);
void RlDiscardInput();
void RlSetClipboard(const char* text);
char* RlAskFileName(const char* proposed);
char* RlPickFile(const char* folder, const char* extension);
void RlDownload(const char* path, const char* name);
void RlKeep();
void RlOpenPage(const char* address);
void RlPrint(const char* path);
void RlShowText(const char* path, const char* name);
void RlWorkbook(const char* cells, const char* widths, const char* name);
char* RlReadClipboard();
}

namespace {
std::string savedFile;              // written by "speichern", to be handed over as a download
std::optional<std::string> pasted;  // the text of the paste event being handled
}  // namespace

PastedText::PastedText(std::string text) {
  pasted = std::move(text);
}

PastedText::~PastedText() {
  pasted.reset();
}

void HandOverFiles() {
  std::error_code error;
  // The path was noted before the program wrote to it, so it may name no file; then nothing is
  // downloaded. It is cleared in both cases, so one save leads to at most one download.
  if (!savedFile.empty() && std::filesystem::is_regular_file(savedFile, error))
    RlDownload(savedFile.c_str(), std::filesystem::path(savedFile).filename().c_str());
  savedFile.clear();
  RlKeep();
}

WebApplicationPeer::WebApplicationPeer() {
  Application().SetPeer(this);
}

WebApplicationPeer::~WebApplicationPeer() {
  Application().SetPeer(nullptr);
}

ApplicationPeer::Answer WebApplicationPeer::ShowErrorReport(const std::string& caption,
                                                            const std::string& text) {
  return RlBox(caption.c_str(), text.c_str(), 1) ? Answer::Ok : Answer::Cancel;
}

void WebApplicationPeer::ShowMessage(const std::string& caption, const std::string& text) {
  RlBox(caption.c_str(), text.c_str(), 0);
}

// Saving asks for a name and hands the file over as a download once it is written; opening
// takes a file the teacher picks into the page's memory. A name is a file name only: a slash or
// backslash in it becomes a dash, so that no name reaches another folder.
bool WebApplicationPeer::ExecuteFileDialog(TFileDialog& dialog) {
  const std::string extension = dialog.DefaultExtension();
  std::filesystem::create_directories(dialog.initialDir);
  char* chosen = dialog.DialogKind() == TFileDialog::Kind::Save
                     ? RlAskFileName(("Klasse." + extension).c_str())
                     : RlPickFile(dialog.initialDir.c_str(), extension.c_str());
  // Null means that no file was chosen; the dialog's fileName then stays as it was.
  if (!chosen) return false;
  std::string name = chosen;
  std::free(chosen);
  if (dialog.DialogKind() == TFileDialog::Kind::Open) {
    dialog.fileName = name;
    return true;
  }
  for (char& c : name)
    if (c == '/' || c == '\\') c = '-';
  // With the extension "txt", "3a/4b" has become "3a-4b" and now becomes "3a-4b.txt"; "Klasse.v2"
  // becomes "Klasse.v2.txt". The comparison heeds case, so "A.TXT" gets a second ending.
  if (!extension.empty() && std::filesystem::path(name).extension() != "." + extension)
    name += "." + extension;
  dialog.fileName = dialog.initialDir + name;
  savedFile = dialog.fileName;
  return true;
}

// Runs an event loop of its own inside the handler that asked for the dialog, and returns when the
// window is closed or the form has a result. The window's peers are gone by then.
void WebApplicationPeer::ShowModal(TForm& form) {
  WebWindow dialog(form, true);
  RunWebEvents(dialog, [&] { return dialog.Closed() || form.ModalResult() != mrNone; });
}

void WebApplicationPeer::DiscardInput() {
  RlDiscardInput();
}

std::string WebApplicationPeer::ClipboardText() {
  // An optional rather than a plain string, so that an empty paste also answers here and does not
  // ask the page for the clipboard.
  if (pasted) return *pasted;
  char* text = RlReadClipboard();
  std::string read = text ? text : "";
  std::free(text);
  return read;
}

void WebApplicationPeer::SetClipboard(const ClipboardContent& content) {
  RlSetClipboard(content.text.c_str());
}

void WebShell::OpenWebAddress(const std::string& address) {
  constexpr std::string_view kFile = "file://";
  if (address.starts_with("https://") || address.starts_with("http://"))
    RlOpenPage(address.c_str());
  else if (address.starts_with(kFile))
    RlOpenPage(std::filesystem::path(address.substr(kFile.size())).filename().c_str());
}

void WebShell::PrintFile(const std::string& file) {
  RlPrint(file.c_str());
}

void WebTextEditor::ShowAndWait(const std::string& file) {
  RlShowText(file.c_str(), std::filesystem::path(file).filename().c_str());
}

namespace {
// One queue for all WebEventLoop objects, created at its first use.
std::deque<std::function<void()>>& Posted() {
  static std::deque<std::function<void()>> posted;
  return posted;
}

// A text as a JSON string, for the page to read any byte of a cell as it is.
std::string Json(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[(c >> 4) & 0xF];
      json += kHex[c & 0xF];
    } else {
      json += c;
    }
  }
  return json + "\"";
}
}  // namespace

void WebEventLoop::Post(std::function<void()> task) {
  Posted().push_back(std::move(task));
}

bool RunPostedTasks() {
  if (Posted().empty()) return false;
  while (!Posted().empty()) {
    // Taken out of the queue before it runs: a task that opens a dialog starts a nested event
    // loop, which would otherwise run it again. Tasks posted by a task run in the same pass.
    const std::function<void()> task = std::move(Posted().front());
    Posted().pop_front();
    Application().DeliverPosted(task);
  }
  return true;
}

// The cells as JSON [[row, column, bordered, text], …], the widths as [[column, width], …].
std::shared_ptr<AutomationObject> WebAutomation::Create(const std::string& progId) {
  if (progId != "Excel.Application") throw ERiegenlos("Invalid class string");
  return NewSpreadsheetApplication(loop_, [](const SheetWorkbook& book, const std::string& name) {
    std::string cells, widths;
    // The map yields the cells by row, then by column. An empty cell counts only for its border. A
    // bordered "Ada" in row 2, column 3 becomes [2,3,1,"Ada"].
    for (const auto& [position, cell] : book.cells)
      if ((cell.written && !cell.text.empty()) || cell.bordered)
        cells += std::string(cells.empty() ? "" : ",") + "[" + std::to_string(position.first) +
                 "," + std::to_string(position.second) + "," + (cell.bordered ? "1" : "0") + "," +
                 Json(cell.text) + "]";
    for (const auto& [col, width] : SheetColumnWidths(book))
      widths += std::string(widths.empty() ? "" : ",") + "[" + std::to_string(col) + "," +
                std::to_string(width) + "]";
    cells = "[" + cells + "]";
    widths = "[" + widths + "]";
    RlWorkbook(cells.c_str(), widths.c_str(), name.c_str());
  });
}
