// The system layer on Windows: wide-character calls throughout, so that a path with umlauts
// reaches the file system as it was typed.
#include <windows.h>
// After <windows.h>, which it needs:
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>

#include "platform/errors.h"
#include "platform/system.h"
#include "platform/windows/wide.h"

std::string ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      return Utf8(path);
    }
    path.resize(path.size() * 2);  // cut short: try again with more room
  }
}

// A folder's access rights decide, which no attribute tells: a file is created there and gone
// again when closed.
bool FolderWritable(const std::string& folder) {
  std::random_device random;
  const std::filesystem::path probe =
      PathFromUtf8(folder) / (L".riegenlos-" + std::to_wstring(random()));
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::vector<std::string> ProgramArguments(int, char**) {
  // main's argv is in the ANSI code page, which garbles names outside it: the wide command line
  // has them all.
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide && i < count; ++i) arguments.push_back(Utf8(std::wstring(wide[i])));
  LocalFree(wide);
  return arguments;
}

std::string SystemErrorMessage(int code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length ? std::wstring(text, length) : L"";
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
    message.pop_back();
  if (!message.empty()) return Utf8(message);
  char unknown[32];
  std::snprintf(unknown, sizeof unknown, "Unknown error 0x%08X", static_cast<unsigned>(code));
  return unknown;
}

namespace {

HANDLE Handle(intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// The attributes of a file on a disk; nothing for a folder, a device or a pipe, which could
// block a read or swallow a write.
std::optional<DWORD> DiskFileAttributes(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  return info.dwFileAttributes;
}

}  // namespace

std::string ReadRegularFile(const std::string& path, uint64_t maxBytes) {
  // Others may read the file meanwhile, but not write it.
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw EFOpenError(path);
  std::string bytes;
  try {
    LARGE_INTEGER size{};
    if (!DiskFileAttributes(file) || !GetFileSizeEx(file, &size)) throw EFOpenError(path);
    bytes = ReadToEnd(
        path, static_cast<uint64_t>(size.QuadPart), maxBytes, [file](char* to, size_t n) -> size_t {
          DWORD got = 0;
          if (!ReadFile(file, to, static_cast<DWORD>(std::min<size_t>(n, 1 << 30)), &got, nullptr))
            throw EOSError(static_cast<int>(GetLastError()));
          return got;
        });
  } catch (...) {
    CloseHandle(file);
    throw;
  }
  CloseHandle(file);
  return bytes;
}

// MoveFileEx replaces a link at the name, never its target: both rules write the same here.
FileReplacement::FileReplacement(const std::string& path, Links, Readers)
    : target_(PathFromUtf8(path)), handle_(reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE)) {
  // Only a file on a disk that we may write is replaced: not a folder, a device ("NUL", "COM1")
  // or a read-only file.
  const HANDLE old = CreateFileW(target_.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (old != INVALID_HANDLE_VALUE) {
    const std::optional<DWORD> attributes = DiskFileAttributes(old);
    const bool writable = attributes && !(*attributes & FILE_ATTRIBUTE_READONLY);
    CloseHandle(old);
    if (!writable) throw EFCreateError(path);
  }

  // CREATE_NEW fails on any name that is there already, a link included: nothing planted under
  // the fresh name is ever followed. The file is ours alone while it is written.
  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : L".";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t name[32];
    std::swprintf(name, 32, L".riegenlos-%08x%08x", random(), random());
    temporary_ = folder / name;
    const HANDLE file = CreateFileW(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<intptr_t>(file);
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  throw EFCreateError(path);
}

FileReplacement::~FileReplacement() {
  if (committed_) return;
  if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
  DeleteFileW(temporary_.c_str());
}

void FileReplacement::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD piece = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 30));
    if (!WriteFile(Handle(handle_), bytes.data(), piece, &written, nullptr))
      throw EOSError(static_cast<int>(GetLastError()));
    bytes.remove_prefix(written);
  }
}

void FileReplacement::Commit() {
  const HANDLE file = Handle(handle_);
  const bool flushed = FlushFileBuffers(file);
  const DWORD flushError = GetLastError();
  CloseHandle(file);
  handle_ = reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE);
  if (!flushed) throw EOSError(static_cast<int>(flushError));
  // The rename replaces the old file in one step. (ReplaceFileW, which would keep the old file's
  // own attributes, fails under Wine.)
  const bool replaced = MoveFileExW(temporary_.c_str(), target_.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!replaced) throw EOSError(static_cast<int>(GetLastError()));
  committed_ = true;
}
