// Riegenlos-Setup.exe under Wine: a silent install for the current user, the installed program
// started, and an uninstall that leaves no file and no key behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <filesystem>
#include <string>

#include "platform/system.h"
#include "platform/windows/wide.h"
#include "started_program.h"
#include "temp_dir.h"

namespace {

// Runs a program and waits until it and every process it started have ended: an uninstaller
// hands its work to a copy of itself and ends at once.
DWORD RunToTheEnd(std::wstring line) {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  JOBOBJECT_ASSOCIATE_COMPLETION_PORT association = {job, port};
  SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &association,
                          sizeof association);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      nullptr, &startup, &process))
    return GetLastError() + 1000;
  AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  DWORD message = 0;
  ULONG_PTR key;
  LPOVERLAPPED detail;
  while (GetQueuedCompletionStatus(port, &message, &key, &detail, 120000) &&
         message != JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) {
  }
  DWORD exitCode = 99;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(port);
  CloseHandle(job);
  return message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO ? exitCode : 98;
}

std::wstring ReadValue(const wchar_t* key, const wchar_t* name) {
  wchar_t value[1024] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS)
    return L"(none)";
  return value;
}

bool KeyExists(const wchar_t* key) {
  HKEY opened;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

std::filesystem::path StartMenuEntry() {
  wchar_t* programs = nullptr;
  SHGetKnownFolderPath(FOLDERID_Programs, 0, nullptr, &programs);
  std::filesystem::path entry = std::filesystem::path(programs) / L"Riegenlos.lnk";
  CoTaskMemFree(programs);
  return entry;
}

// The folder a shortcut starts its program in.
std::wstring WorkingFolder(const std::filesystem::path& shortcut) {
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  wchar_t folder[MAX_PATH] = L"(unreadable)";
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)))
    link->GetWorkingDirectory(folder, MAX_PATH);
  if (file) file->Release();
  if (link) link->Release();
  return folder;
}

std::wstring DocumentsFolder() {
  wchar_t* documents = nullptr;
  SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents);
  std::wstring folder = documents ? documents : L"";
  CoTaskMemFree(documents);
  return folder;
}

constexpr wchar_t kCommandKey[] = L"Software\\Classes\\Riegenlos.Liste\\shell\\open\\command";
constexpr wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Riegenlos";
constexpr wchar_t kOpenWithKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.liste";

TEST(Installer, InstallsForTheUserStartsAndUninstallsWithoutATrace) {
  TempDir home;
  const std::filesystem::path folder = home.Path() / L"Riegenlos";
  const std::wstring setup = Wide(ProgramFolder() + "Riegenlos-Setup.exe");
  ASSERT_EQ(RunToTheEnd(L"\"" + setup + L"\" /S /D=" + folder.wstring()), 0u);

  const std::wstring program = (folder / L"Riegenlos64.exe").wstring();
  EXPECT_TRUE(std::filesystem::is_regular_file(program));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / L"riegenlos.html"));
  EXPECT_TRUE(std::filesystem::is_regular_file(StartMenuEntry()));
  CoInitialize(nullptr);
  EXPECT_EQ(WorkingFolder(StartMenuEntry()), DocumentsFolder())
      << "started from the menu in the teacher's documents";
  CoUninitialize();
  EXPECT_TRUE(InstalledProgram(Utf8(folder.wstring()) + "\\")) << "the program knows it";
  EXPECT_EQ(ReadValue(L"Software\\Classes\\.liste", nullptr), L"Riegenlos.Liste");
  EXPECT_EQ(ReadValue(kCommandKey, nullptr), L"\"" + program + L"\" \"%1\"");
  EXPECT_EQ(ReadValue(kUninstallKey, L"DisplayVersion"), L"1.03");

  // The installed program starts with a class list and enters itself in the open-with list;
  // closing its window ends it with 0.
  TempDir lists;
  WriteFile(lists / "7b.liste", "1,Jörg\r\n");
  StartedProgram started(L"\"" + program + L"\" \"" + Wide(lists / "7b.liste") + L"\"");
  const HWND window = FindWindowW(L"RiegenlosWindow", nullptr);
  ASSERT_NE(window, nullptr) << "no window";
  EXPECT_EQ(ReadValue(kOpenWithKey, nullptr), L"(none)");
  EXPECT_EQ(ReadValue((std::wstring(kOpenWithKey) + L"\\OpenWithList").c_str(), L"a"),
            L"Riegenlos64.exe");
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(started.ExitCode(), 0u);

  ASSERT_EQ(RunToTheEnd(L"\"" + (folder / L"Uninstall.exe").wstring() + L"\" /S"), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the folder is gone";
  EXPECT_FALSE(std::filesystem::exists(StartMenuEntry()));
  EXPECT_FALSE(KeyExists(L"Software\\Classes\\.liste"));
  EXPECT_FALSE(KeyExists(L"Software\\Classes\\Riegenlos.Liste"));
  EXPECT_FALSE(KeyExists(kUninstallKey));
  EXPECT_FALSE(KeyExists(kOpenWithKey));
}

}  // namespace
