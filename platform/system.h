#pragma once
// What the program asks of the operating system about itself, its files and its errors. The
// program holds every text, paths included, as UTF-8; these calls turn it into what the system
// speaks (on Windows UTF-16, never the ANSI code page).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The absolute path of the running program's executable file.
std::string ProgramPath();
// The folder that holds it, with a trailing separator.
std::string ProgramFolder();
// Whether the user may create files in the folder.
bool FolderWritable(const std::string& folder);
// Whether the program in this folder (with a trailing separator) was installed by its package or
// its installer, which leave their marks: the Debian package's data folder beside the bin folder,
// the Windows installer's uninstaller beside the program, the Windows package's note
// "installiert.txt" (it has no uninstaller of its own). A build or a portable copy has none.
bool InstalledProgram(const std::string& programFolder);
// The arguments the program was started with, without its name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The file: address of an absolute path, for a browser: every byte but letters, digits and
// "-._~/:" percent-encoded, Windows' backslashes as slashes.
std::string FileAddress(const std::string& path);

// A path from UTF-8 text, and the UTF-8 text of a path.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// A file's size and last write time, to tell whether it changed since; nothing when it has none.
using FileStamp = std::optional<std::pair<uintmax_t, int64_t>>;
FileStamp StampOf(const std::string& path);

// The whole content of a regular file. Raises EFOpenError when it cannot be opened or is no
// regular file (a folder, a device, a pipe: nothing that could block), ETableTooLarge when it
// holds more than maxBytes.
std::string ReadRegularFile(const std::string& path, uint64_t maxBytes);

// For the file layers of each system: reads an open file of the given size to its end (it may
// grow meanwhile) within maxBytes. readSome fills at most n bytes and returns how many, 0 at the
// end. Raises ETableTooLarge, naming the path, when the file holds more than maxBytes.
std::string ReadToEnd(const std::string& path, uint64_t size, uint64_t maxBytes,
                      const std::function<size_t(char* to, size_t n)>& readSome);

// A file written beside the one at a path under a fresh name, created exclusively, that takes
// that file's place only when complete: a failed write leaves the old file as it was.
class FileReplacement {
 public:
  // What a symbolic link at the path means. The teacher's own link to a class list is followed,
  // as opening it would; a file the program writes on its own takes the link's place instead,
  // so a link planted there never points the write at another file.
  enum class Links { kFollow, kReplace };
  // Who may read the new file: whoever could read the file it replaces (a new one by the umask),
  // or the teacher alone, for what the program keeps of a class on its own (POSIX only: on
  // Windows the profile's folders are the user's).
  enum class Readers { kAsBefore, kOwner };
  // Raises EFCreateError when the path names something that is no regular file (nor, with
  // kReplace, a link), a file we may not write, or a folder where the new file cannot be created.
  explicit FileReplacement(const std::string& path, Links links = Links::kFollow,
                           Readers readers = Readers::kAsBefore);
  ~FileReplacement();  // an uncommitted file is removed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Raise EOSError when the system fails.
  void Write(std::string_view bytes);
  void Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  intptr_t handle_;         // a file descriptor, or a Windows handle
  uint32_t permissions_{};  // what the new file gets (POSIX mode bits)
  bool committed_ = false;
};
