/*
 * Converts paths between UTF-8 and the system's form, and on top of that finds the program's
 * folder, builds file addresses, reads files to their end and stamps them. ProgramFolder ends in a
 * separator, so InstalledProgram can append its marks directly. File queries here take an error
 * code, so a missing file is an answer, not an exception.
 */
#include "platform/system.h"

#include "platform/errors.h"

std::string ProgramFolder() {
  return Utf8FromPath(PathFromUtf8(ProgramPath()).parent_path()) +
         static_cast<char>(std::filesystem::path::preferred_separator);
}

bool InstalledProgram(const std::string& programFolder) {
  std::error_code error;
  for (const char* mark : {"../share/riegenlos/riegenlos.html", "Uninstall.exe", "installiert.txt"})
    if (std::filesystem::is_regular_file(PathFromUtf8(programFolder + mark), error)) return true;
  return false;
}

std::string FileAddress(const std::string& path) {
  // A Windows path begins with its drive letter; the address then needs a third slash.
  std::string address = path.starts_with('/') ? "file://" : "file:///";
  constexpr char kSeparator = std::filesystem::path::preferred_separator;
  for (const char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       std::string_view("-._~/:").find(c) != std::string_view::npos;
    if (plain) {
      address += c;
    } else if (c == kSeparator) {
      address += '/';
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      address += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return address;
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  // The char8_t string makes the path read the bytes as UTF-8; from plain char, Windows would use
  // its own narrow encoding.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string ReadToEnd(const std::string& path, uint64_t size, uint64_t maxBytes,
                      const std::function<size_t(char* to, size_t n)>& readSome) {
  const auto tooLarge = [&] { return ETableTooLarge(path, std::to_string(maxBytes) + " bytes"); };
  if (size > maxBytes) throw tooLarge();
  std::string bytes(static_cast<size_t>(size), '\0');
  size_t filled = 0;
  for (;;) {
    // A full buffer does not prove the end, as the file may have grown, so room is made for
    // another read. Only a read of 0 bytes ends the loop.
    if (filled == bytes.size()) {
      if (bytes.size() > maxBytes) throw tooLarge();
      bytes.resize(bytes.size() + 65536);
    }
    const size_t got = readSome(bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    filled += got;
  }
  bytes.resize(filled);
  return bytes;
}

FileStamp StampOf(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(PathFromUtf8(path), error);
  if (error) return std::nullopt;
  const auto written = std::filesystem::last_write_time(PathFromUtf8(path), error);
  if (error) return std::nullopt;
  return std::make_pair(static_cast<uintmax_t>(size),
                        static_cast<int64_t>(written.time_since_epoch().count()));
}
