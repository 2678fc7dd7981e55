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
