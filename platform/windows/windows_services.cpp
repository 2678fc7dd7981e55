/*
 * Carries out the window's requests to Windows: starting programs, opening or printing through the
 * shell, showing a text in Notepad, registering for .liste files and finding the documents folder.
 * Both ways of running a program go through Start, and the editor is built on RunAndWait. Text is
 * turned into UTF-16 just before each call.
 */
#include "platform/windows/windows_services.h"

#include <windows.h>
// After <windows.h>, which it needs:
#include <shellapi.h>
#include <shlobj.h>

#include "platform/errors.h"
#include "platform/windows/wide.h"

namespace {

// Starts the program; raises EExecError with the system's error code when it cannot.
PROCESS_INFORMATION Start(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string commandLine = FormatCommandLine(program, arguments);
  std::wstring wide = Wide(commandLine);  // CreateProcessW may write into it
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Without an application name, the system takes the program from the start of the command line
  // and searches for it.
  if (!CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    throw EExecError(commandLine, static_cast<int>(GetLastError()));
  // The process handle stays open and is the caller's to close.
  CloseHandle(process.hThread);
  return process;
}

void RunVerb(const wchar_t* verb, const std::string& target) {
  // The active window of the calling thread owns any message the shell shows; without one there is
  // no owner.
  ShellExecuteW(GetActiveWindow(), verb, Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

void WindowsProcesses::StartDetached(const std::string& program,
                                     const std::vector<std::string>& arguments) {
  try {
    // Closing the handle does not end the program, it only gives up watching it.
    CloseHandle(Start(program, arguments).hProcess);
  } catch (const EExecError&) {
    // not reported, as on every system
  }
}

int WindowsProcesses::RunAndWait(const std::string& program,
                                 const std::vector<std::string>& arguments) {
  const PROCESS_INFORMATION process = Start(program, arguments);
  // Blocks the calling thread until the program ends; only then is its exit code final.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}

void WindowsShell::OpenWebAddress(const std::string& address) {
  RunVerb(L"open", address);
}

void WindowsShell::PrintFile(const std::string& file) {
  RunVerb(L"print", file);
}

void WindowsTextEditor::ShowAndWait(const std::string& file) {
  // Returns when the Notepad process ends; its exit code is not used.
  processes_.RunAndWait("Notepad.exe", {file});
}

void WindowsOpenWith::Register() {
  HKEY key;
  LONG result = RegCreateKeyExW(
      HKEY_CURRENT_USER,
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.liste\\OpenWithList", 0,
      nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) throw EOSError(static_cast<int>(result));
  const auto set = [key](const wchar_t* name, const std::wstring& value) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  };
  result = set(L"a", L"Riegenlos64.exe");
  // MRUList refers to the entry by its value name, so it is written only once that entry exists.
  if (result == ERROR_SUCCESS) result = set(L"MRUList", L"a");
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) throw EOSError(static_cast<int>(result));
}

std::string WindowsUserFolders::Documents() {
  wchar_t* folder = nullptr;
  std::wstring documents;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder))) documents = folder;
  // Must be freed even after a failure; null is accepted.
  CoTaskMemFree(folder);
  // Without a known folder the user's profile serves, and without that the current directory,
  // giving ".\".
  if (documents.empty()) {
    const wchar_t* home = _wgetenv(L"USERPROFILE");
    documents = home ? home : L".";
  }
  // Ends in a backslash, so that a file name can be appended directly.
  return Utf8(documents) + "\\";
}
