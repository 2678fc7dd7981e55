/*
 * Enters the program in the current user's open-with list for .liste files, under the value "a"
 * that MRUList then names.
 */
#include "platform/windows/windows_open_with.h"

#include <windows.h>

#include "platform/errors.h"

void WindowsOpenWith::Register() {
  HKEY key;
  LONG result = RegCreateKeyExW(
      HKEY_CURRENT_USER,
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.liste\\OpenWithList", 0,
      nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (result != ERROR_SUCCESS) throw EOSError(static_cast<int>(result));
  const auto set = [key](const wchar_t* name, const std::wstring& value) {
    // REG_SZ data is counted in bytes with its final null: 15 characters make 32 bytes.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  };
  result = set(L"a", L"Riegenlos64.exe");
  if (result == ERROR_SUCCESS) result = set(L"MRUList", L"a");
  RegCloseKey(key);
  // Thrown only after the key is closed.
  if (result != ERROR_SUCCESS) throw EOSError(static_cast<int>(result));
}
