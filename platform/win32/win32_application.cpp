#include "platform/win32/win32_application.h"

#include <windows.h>

#include <commdlg.h>

#include <cstring>
#include <string>
#include <utility>

#include "platform/dialogs.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_support.h"
#include "platform/win32/win32_window.h"
#include "platform/windows/wide.h"

Win32ApplicationPeer::Win32ApplicationPeer() {
  Application().SetPeer(this);
}

Win32ApplicationPeer::~Win32ApplicationPeer() {
  Application().SetPeer(nullptr);
}

ApplicationPeer::Answer Win32ApplicationPeer::ShowErrorReport(const std::string& caption,
                                                              const std::string& text) {
  const int answer = MessageBoxW(GetActiveWindow(), Wide(text).c_str(), Wide(caption).c_str(),
                                 MB_OKCANCEL | MB_ICONERROR);
  return answer == IDOK ? Answer::Ok : Answer::Cancel;
}

void Win32ApplicationPeer::ShowMessage(const std::string& caption, const std::string& text) {
  ShowMessageBox(caption, text);
}

namespace {
// "Description|*.a;*.b|…" as the common dialogs' "Description\0*.a;*.b\0…\0".
std::wstring Filter(const std::string& filter) {
  std::wstring wide = Wide(filter);
  for (wchar_t& c : wide)
    if (c == L'|') c = L'\0';
  wide.push_back(L'\0');
  return wide;
}
}  // namespace

void Win32ApplicationPeer::ShowModal(TForm& form) {
  Win32Window window(form, GetActiveWindow());
  window.RunModal();
}

bool Win32ApplicationPeer::ExecuteFileDialog(TFileDialog& dialog) {
  const std::wstring filter = Filter(dialog.filter);
  const std::wstring folder = Wide(dialog.initialDir);
  const std::wstring extension = Wide(dialog.DefaultExtension());
  std::wstring file(32768, L'\0');
  OPENFILENAMEW box = {};
  box.lStructSize = sizeof box;
  box.hwndOwner = GetActiveWindow();
  box.lpstrFilter = filter.c_str();
  box.nFilterIndex = 1;
  box.lpstrFile = file.data();
  box.nMaxFile = static_cast<DWORD>(file.size());
  box.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  box.lpstrDefExt = extension.c_str();
  // The current folder stays where the program started: the text export writes there.
  box.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const bool save = dialog.DialogKind() == TFileDialog::Kind::Save;
  if (save && dialog.overwritePrompt) box.Flags |= OFN_OVERWRITEPROMPT;
  if (!(save ? GetSaveFileNameW(&box) : GetOpenFileNameW(&box))) return false;
  dialog.fileName = Utf8(std::wstring(file.c_str()));
  return true;
}

// Keys and clicks wait in the thread's queue (the title bar's too); taken out, they go nowhere.
// Asking the queue answers the messages other programs send meanwhile (the system's "are you
// alive" test among them); only paint messages are taken from it: input and ticks wait there.
void Win32ApplicationPeer::KeepAlive() {
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&message);
}

std::string Win32ApplicationPeer::ClipboardText() {
  if (!OpenClipboard(GetActiveWindow())) return {};
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Utf8(std::wstring(wide));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

namespace {
// The bytes as a global block the clipboard takes over; false when there is no memory for it.
bool PutOnClipboard(UINT format, const void* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return false;
  std::memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  if (SetClipboardData(format, block)) return true;
  GlobalFree(block);
  return false;
}

// Windows programs expect CR LF between the lines of a text.
std::wstring WithCrLf(const std::string& text) {
  std::wstring wide;
  for (const wchar_t c : Wide(text)) {
    if (c == L'\n') wide += L'\r';
    wide += c;
  }
  return wide;
}
}  // namespace

// Opened for the active window: opened for none, the clipboard takes no data after emptying.
void Win32ApplicationPeer::SetClipboard(const ClipboardContent& content) {
  if (!OpenClipboard(GetActiveWindow())) return;
  EmptyClipboard();
  const std::wstring text = WithCrLf(content.text);
  PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  const std::string html = WindowsHtmlFormat(content.html);
  PutOnClipboard(RegisterClipboardFormatW(L"HTML Format"), html.c_str(), html.size() + 1);
  CloseClipboard();
}

void Win32ApplicationPeer::DiscardInput() {
  MSG message;
  for (const auto& [first, last] : {std::pair<UINT, UINT>{WM_KEYFIRST, WM_KEYLAST},
                                    {WM_MOUSEFIRST, WM_MOUSELAST},
                                    {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}})
    while (PeekMessageW(&message, nullptr, first, last, PM_REMOVE)) {
    }
}
