// The ways Riegenlos reaches a Windows PC, under Wine: Riegenlos-Setup.exe for the current user,
// Riegenlos.msi for every user of a machine, Riegenlos-portable.zip unpacked anywhere. Each
// installs silently, the installed program starts, and the uninstall leaves no file and no key
// behind but the teacher's.
#include <gtest/gtest.h>

#include <windows.h>

#include <msi.h>
#include <msiquery.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/window_state.h"
#include "platform/system.h"
#include "platform/windows/wide.h"
#include "platform/windows/windows_user_folders.h"
#include "program_window.h"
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

std::wstring ReadValue(const wchar_t* key, const wchar_t* name, HKEY root = HKEY_CURRENT_USER) {
  wchar_t value[1024] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(root, key, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return L"(none)";
  return value;
}

bool KeyExists(const wchar_t* key, HKEY root = HKEY_CURRENT_USER) {
  HKEY opened;
  if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  SHGetKnownFolderPath(id, 0, nullptr, &path);
  std::filesystem::path folder = path ? path : L"";
  CoTaskMemFree(path);
  return folder;
}

std::filesystem::path StartMenuEntry() {
  return KnownFolder(FOLDERID_Programs) / L"Riegenlos.lnk";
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
  return KnownFolder(FOLDERID_Documents).wstring();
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

// The first field of the first row a query of an MSI package's database gives.
std::wstring PackageQuery(const std::wstring& package, const wchar_t* query) {
  MSIHANDLE database = 0, view = 0, record = 0;
  std::wstring field = L"(none)";
  // No persistence mode: read only (MSIDBOPEN_READONLY, spelt for the ANSI build here).
  if (MsiOpenDatabaseW(package.c_str(), nullptr, &database) == ERROR_SUCCESS &&
      MsiDatabaseOpenViewW(database, query, &view) == ERROR_SUCCESS &&
      MsiViewExecute(view, 0) == ERROR_SUCCESS && MsiViewFetch(view, &record) == ERROR_SUCCESS) {
    wchar_t value[256] = {};
    DWORD size = 256;
    if (MsiRecordGetStringW(record, 1, value, &size) == ERROR_SUCCESS) field = value;
  }
  for (MSIHANDLE handle : {record, view, database})
    if (handle) MsiCloseHandle(handle);
  return field;
}

// The versions of the entries of that name in the list of installed programs for every user.
std::vector<std::wstring> InstalledVersions(const std::wstring& name) {
  constexpr wchar_t kUninstall[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  std::vector<std::wstring> versions;
  HKEY list;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstall, 0, KEY_READ, &list) != ERROR_SUCCESS)
    return versions;
  wchar_t entry[256];
  for (DWORD i = 0, size = 256;
       RegEnumKeyExW(list, i, entry, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       ++i, size = 256) {
    const std::wstring key = std::wstring(kUninstall) + L"\\" + entry;
    if (ReadValue(key.c_str(), L"DisplayName", HKEY_LOCAL_MACHINE) == name)
      versions.push_back(ReadValue(key.c_str(), L"DisplayVersion", HKEY_LOCAL_MACHINE));
  }
  RegCloseKey(list);
  return versions;
}

// A window of another program by its class, waited for up to ten seconds.
HWND WaitForWindow(const wchar_t* windowClass) {
  HWND window = nullptr;
  for (int tries = 0; !window && tries < 100; ++tries, Sleep(100))
    window = FindWindowW(windowClass, nullptr);
  return window;
}

// A file some other program writes, waited for up to ten seconds.
bool WaitForFile(const std::filesystem::path& file) {
  for (int tries = 0; tries < 100; ++tries, Sleep(100))
    if (std::filesystem::is_regular_file(file)) return true;
  return false;
}

// Run by tests/win32/in_own_prefix.sh: the package writes for every user of the machine.
TEST(Win32Msi, SchoolITInstallsItForEveryUserReplacesItAndRemovesIt) {
  namespace fs = std::filesystem;
  const std::wstring package = Wide(ProgramFolder() + "Riegenlos.msi");
  const std::wstring newer = Wide(ProgramFolder() + "Riegenlos-neuer.msi");
  // On Windows ALLUSERS=1 makes the menu folder the all-users Start menu; Wine 8 puts the entry
  // into the installing user's menu all the same, so the package itself says it.
  EXPECT_EQ(PackageQuery(package, L"SELECT `Value` FROM `Property` WHERE `Property` = 'ALLUSERS'"),
            L"1");
  EXPECT_EQ(PackageQuery(package, L"SELECT `Directory_` FROM `Shortcut`"), L"ProgramMenuFolder");

  const fs::path documents = KnownFolder(FOLDERID_Documents);
  fs::create_directories(documents);
  const std::string list = Utf8FromPath(documents / L"7b.liste");
  WriteFile(list, "1,Jörg\r\n2,Zoë\r\n");

  ASSERT_EQ(RunToTheEnd(L"msiexec /i \"" + package + L"\" /qn"), 0u);
  const fs::path folder = KnownFolder(FOLDERID_ProgramFiles) / L"Riegenlos";
  const std::wstring program = (folder / L"Riegenlos64.exe").wstring();
  EXPECT_TRUE(fs::is_regular_file(program));
  EXPECT_TRUE(fs::is_regular_file(folder / L"riegenlos.html"));
  EXPECT_EQ(ReadValue(L"Software\\Classes\\.liste", nullptr, HKEY_LOCAL_MACHINE),
            L"Riegenlos.Liste");
  EXPECT_EQ(ReadValue(kCommandKey, nullptr, HKEY_LOCAL_MACHINE), L"\"" + program + L"\" \"%1\"");
  const std::vector<std::wstring> installed = InstalledVersions(L"Riegenlos");
  ASSERT_EQ(installed.size(), 1u);

  // Started from the menu, the program works in the teacher's documents: "Export Notepad" puts
  // the groups' file there, not into Program Files.
  fs::path entry = KnownFolder(FOLDERID_CommonPrograms) / L"Riegenlos.lnk";
  if (!fs::exists(entry)) entry = StartMenuEntry();
  ASSERT_TRUE(fs::is_regular_file(entry));
  {
    ShellStarted started(entry.wstring());
    const HWND window = started.MainWindow();
    ASSERT_NE(window, nullptr) << "no window";
    ASSERT_FALSE(fs::exists(documents / L"Gruppeneinteilung.txt")) << "left by another run";
    ClickAt(ChildWindow(window, L"Button", L"Gruppen bilden"), {5, 5});
    ClickAt(ChildWindow(window, L"Button", L"Export Notepad"), {5, 5});
    const HWND notepad = WaitForWindow(L"Notepad");
    EXPECT_NE(notepad, nullptr) << "the text editor shows the groups";
    EXPECT_TRUE(fs::is_regular_file(documents / L"Gruppeneinteilung.txt"));
    EXPECT_FALSE(fs::exists(folder / L"Gruppeneinteilung.txt"));
    PostMessageW(notepad, WM_CLOSE, 0, 0);
    Settle();
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(started.ExitCode(), 0u);
  }

  // A class list opens by its type: the window it leaves holds it.
  {
    ShellStarted started(Wide(list));
    const HWND window = started.MainWindow();
    ASSERT_NE(window, nullptr) << "no window";
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(started.ExitCode(), 0u);
    const auto kept = ParseWindowState(
        ReadRegularFile(WindowsUserFolders().State() + kWindowStateFile, kMaxWindowStateBytes));
    ASSERT_TRUE(kept && kept->classList);
    EXPECT_EQ(kept->classList->cells.at(1), "Jörg");
    EXPECT_EQ(kept->classList->cells.at(3), "Zoë");
  }

  // A newer package replaces the installed one: one entry in the list, the newer version.
  ASSERT_EQ(RunToTheEnd(L"msiexec /i \"" + newer + L"\" /qn"), 0u);
  EXPECT_EQ(InstalledVersions(L"Riegenlos"),
            std::vector<std::wstring>{PackageQuery(
                newer, L"SELECT `Value` FROM `Property` WHERE `Property` = 'ProductVersion'")});
  EXPECT_TRUE(fs::is_regular_file(program));

  ASSERT_EQ(RunToTheEnd(L"msiexec /x \"" + newer + L"\" /qn"), 0u);
  EXPECT_TRUE(InstalledVersions(L"Riegenlos").empty());
  EXPECT_FALSE(fs::exists(folder)) << "the folder is gone";
  EXPECT_FALSE(fs::exists(entry)) << "the menu entry is gone";
  EXPECT_FALSE(KeyExists(L"Software\\Classes\\.liste", HKEY_LOCAL_MACHINE));
  EXPECT_FALSE(KeyExists(L"Software\\Classes\\Riegenlos.Liste", HKEY_LOCAL_MACHINE));
  EXPECT_FALSE(KeyExists(L"Software\\Riegenlos", HKEY_LOCAL_MACHINE));
  EXPECT_EQ(ReadFile(list), "1,Jörg\r\n2,Zoë\r\n") << "the teacher's files stay";
  EXPECT_TRUE(fs::is_regular_file(documents / L"Gruppeneinteilung.txt"));
}

// The folder tests/win32/from_portable_zip.sh unpacked the portable copy into, named by a Linux
// path: Wine's drive Z: is the root.
std::filesystem::path PortableFolder() {
  const wchar_t* unpacked = _wgetenv(L"RIEGENLOS_PORTABLE");
  if (!unpacked) return {};
  std::wstring path = L"Z:" + std::wstring(unpacked);
  std::replace(path.begin(), path.end(), L'/', L'\\');
  return path;
}

TEST(Win32Portable, UnpackedAnywhereItRunsAndKeepsItsListsBesideItself) {
  const std::filesystem::path folder = PortableFolder();
  ASSERT_FALSE(folder.empty()) << "run by tests/win32/from_portable_zip.sh";
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / L"riegenlos.html"));
  // Explorer starts a program in its own folder.
  CurrentFolder here(folder);
  StartedProgram program(L"\"" + (folder / L"Riegenlos64.exe").wstring() + L"\"");
  const HWND window = MainWindowOf(program);
  ASSERT_NE(window, nullptr) << "no main window";
  ClickAt(ChildWindow(window, L"RiegenlosGrid", L"Klassenliste"), {40, 25});
  input::SendText(L"Jörg");
  input::SendKeys({VK_RETURN});
  // "Lerngruppe" > "speichern" by the keys, and only a name in the dialog.
  input::SendKeys({VK_MENU});
  Settle();
  input::SendKeys({VK_DOWN, VK_DOWN, VK_RETURN});
  ASSERT_NE(WaitForWindow(L"#32770"), nullptr) << "no file dialog";
  Settle();
  input::SendText(L"7b");
  input::SendKeys({VK_RETURN});
  ASSERT_TRUE(WaitForFile(folder / L"7b.liste")) << "saved beside the program";
  EXPECT_EQ(ReadFile(Utf8FromPath(folder / L"7b.liste")).substr(0, 18), "1,Name1\r\n2,Jörg\r\n");
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.ExitCode(), 0u);
}

}  // namespace
