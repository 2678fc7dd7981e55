// Another program at the clipboard, for the tests: "clipboard_tool put FILE" puts the UTF-8 text
// of FILE on it as Unicode text; "clipboard_tool take FILE" writes its Unicode text into FILE as
// UTF-8, "clipboard_tool take FILE html" its "HTML Format" as it is. Exit code 0, or 1 when the
// clipboard would not do it.
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/windows/wide.h"

namespace {

bool Put(const std::string& file) {
  std::ifstream in(PathFromUtf8(file), std::ios::binary);
  const std::wstring text = Wide(std::string(std::istreambuf_iterator<char>(in), {}));
  // The clipboard takes data only from a window that opened it.
  const HWND owner =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  const size_t size = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), text.c_str(), size);
  GlobalUnlock(block);
  const bool put = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  CloseClipboard();
  return put;
}

bool Take(const std::string& file, bool html) {
  if (!OpenClipboard(nullptr)) return false;
  const UINT format = html ? RegisterClipboardFormatW(L"HTML Format") : CF_UNICODETEXT;
  std::string bytes;
  const HANDLE data = GetClipboardData(format);
  if (const void* locked = data ? GlobalLock(data) : nullptr) {
    bytes = html ? std::string(static_cast<const char*>(locked))
                 : Utf8(std::wstring(static_cast<const wchar_t*>(locked)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  std::ofstream(PathFromUtf8(file), std::ios::binary) << bytes;
  return data != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = ProgramArguments(argc, argv);
  if (arguments.size() >= 2 && arguments[0] == "put") return Put(arguments[1]) ? 0 : 1;
  if (arguments.size() >= 2 && arguments[0] == "take")
    return Take(arguments[1], arguments.size() > 2 && arguments[2] == "html") ? 0 : 1;
  return 2;
}
