#pragma once
// Registry keys a Windows test writes and reads back.
#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>

// Sets a string value (the key's default value when name is empty), creating the key; throws
// when the registry refuses.
inline void SetRegistryText(HKEY root, const std::wstring& key, const std::wstring& name,
                            const std::wstring& value) {
  HKEY handle;
  if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS)
    throw std::runtime_error("the registry refused a key");
  const LONG result = RegSetValueExW(handle, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(handle);
  if (result != ERROR_SUCCESS) throw std::runtime_error("the registry refused a value");
}

// A string value, or nothing when the key or the value is missing.
inline std::optional<std::wstring> RegistryText(HKEY root, const std::wstring& key,
                                                const std::wstring& name) {
  wchar_t value[1024];
  DWORD size = sizeof value;
  if (RegGetValueW(root, key.c_str(), name.empty() ? nullptr : name.c_str(), RRF_RT_REG_SZ, nullptr,
                   value, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(value);
}
