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

namespace {
// The program's folder within a known folder of the profile, made when missing: only the user
// and the system may read it.
std::string OwnFolder(REFKNOWNFOLDERID known) {
  wchar_t* base = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(known, 0, nullptr, &base))) folder = base;
  CoTaskMemFree(base);
  if (folder.empty()) return {};
  folder += L"\\Riegenlos";
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return {};
  return Utf8(folder) + "\\";
}
}  // namespace

std::string WindowsUserFolders::State() {
  return OwnFolder(FOLDERID_LocalAppData);
}

std::string WindowsUserFolders::Config() {
  return OwnFolder(FOLDERID_RoamingAppData);
}
