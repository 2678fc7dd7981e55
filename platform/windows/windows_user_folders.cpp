#include "platform/windows/windows_user_folders.h"

#include <windows.h>
// After <windows.h>, which it needs:
#include <shlobj.h>

#include <cstdlib>

#include "platform/windows/wide.h"

std::string WindowsUserFolders::Documents() {
  wchar_t* folder = nullptr;
  std::wstring documents;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder))) documents = folder;
  CoTaskMemFree(folder);
  if (documents.empty()) {
    const wchar_t* home = _wgetenv(L"USERPROFILE");
    documents = home ? home : L".";
  }
  return Utf8(documents) + "\\";
}

std::string WindowsUserFolders::State() {
  wchar_t* local = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) folder = local;
  CoTaskMemFree(local);
  if (folder.empty()) return {};
  // The profile's own folder: only the user and the system may read it.
  folder += L"\\Riegenlos";
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return {};
  return Utf8(folder) + "\\";
}
