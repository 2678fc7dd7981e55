#include "platform/windows/windows_services.h"

#include <windows.h>
// After <windows.h>, which it needs:
#include <shellapi.h>

#include "platform/errors.h"

void WindowsShell::OpenWebAddress(const std::string& address) {
  ShellExecuteA(GetActiveWindow(), "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void WindowsShell::PrintFile(const std::string& file) {
  ShellExecuteA(GetActiveWindow(), "print", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void WindowsTextEditor::ShowAndWait(const std::string& file) {
  std::string commandLine = FormatCommandLine("Notepad.exe", {file});
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    throw EExecError(commandLine, static_cast<int>(GetLastError()));
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

void WindowsOpenWith::Register() {
  HKEY key;
  LONG result = RegCreateKeyExA(
      HKEY_CURRENT_USER,
      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.liste\\OpenWithList", 0,
      nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) throw EOSError(static_cast<int>(result));
  const auto set = [key](const char* name, const char* value) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                          static_cast<DWORD>(strlen(value) + 1));
  };
  result = set("a", "Riegenlos64.exe");
  if (result == ERROR_SUCCESS) result = set("MRUList", "a");
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) throw EOSError(static_cast<int>(result));
}
