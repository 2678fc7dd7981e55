// The system layer on Linux and other POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/errors.h"
#include "platform/system.h"

std::string ProgramPath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

bool FolderWritable(const std::string& folder) {
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string SystemErrorMessage(int code) {
  return std::strerror(code);
}

std::string ReadRegularFile(const std::string& path, uint64_t maxBytes) {
  // Non-blocking, so that a FIFO cannot hold the program; only a regular file is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw EFOpenError(path);
  std::string bytes;
  try {
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) throw EFOpenError(path);
    bytes = ReadToEnd(path, static_cast<uint64_t>(info.st_size), maxBytes,
                      [fd](char* to, size_t n) -> size_t {
                        for (;;) {
                          const ssize_t got = read(fd, to, n);
                          if (got >= 0) return static_cast<size_t>(got);
                          if (errno != EINTR) throw EOSError(errno);
                        }
                      });
  } catch (...) {
    close(fd);
    throw;
  }
  close(fd);
  return bytes;
}

namespace {

// Whether the kernel would follow the link when it opens it (fs.protected_symlinks): in a
// sticky folder that everyone may write to (such as /tmp), only a link of the user's own or of
// the folder's owner. Another user's link there may point at any file of ours.
bool MayFollow(const std::filesystem::path& link) {
  struct stat linkInfo = {}, folderInfo = {};
  const std::filesystem::path folder = link.has_parent_path() ? link.parent_path() : ".";
  if (lstat(link.c_str(), &linkInfo) != 0 || stat(folder.c_str(), &folderInfo) != 0) return false;
  const bool shared = (folderInfo.st_mode & S_ISVTX) && (folderInfo.st_mode & S_IWOTH);
  return !shared || linkInfo.st_uid == geteuid() || linkInfo.st_uid == folderInfo.st_uid;
}

// The file a path names once symbolic links are followed, also a link whose target is missing:
// saving writes the class list where the link points and keeps the link. The links are
// resolved here, so the kernel's own protection never sees them: the same rule holds here.
std::filesystem::path FollowLinks(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path file = path;
  std::error_code error;
  for (int hops = 0; fs::is_symlink(fs::symlink_status(file, error)); ++hops) {
    if (!MayFollow(file)) throw EFCreateError(path);
    const fs::path target = fs::read_symlink(file, error);
    if (error || hops == 40) throw EFCreateError(path);  // a loop of links
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file;
}

// The permissions a newly created file gets.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path, Links links, Readers readers)
    : target_(links == Links::kFollow ? FollowLinks(path) : std::filesystem::path(path)) {
  // A file size limit must fail the write with its message, not end the program unsaved.
  std::signal(SIGXFSZ, SIG_IGN);

  // The links followed, the target is no link; with kReplace a link there goes as if nothing stood
  // there: the new file takes the name, the link's target is never opened.
  struct stat old = {};
  const bool replacing = lstat(target_.c_str(), &old) == 0 && !S_ISLNK(old.st_mode);
  // Only a regular file we may write is replaced: not a folder, a device, a FIFO (which would
  // block) or a read-only file.
  if (replacing && (!S_ISREG(old.st_mode) || access(target_.c_str(), W_OK) != 0))
    throw EFCreateError(path);
  permissions_ = readers == Readers::kOwner ? 0600
                 : replacing                ? old.st_mode & 07777
                                            : NewFileMode();

  // mkostemp creates the name exclusively: a name planted there, or a link, makes it fail.
  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  std::string temporary = (folder / ".riegenlos-XXXXXX").string();
  handle_ = mkostemp(temporary.data(), O_CLOEXEC);
  if (handle_ < 0) throw EFCreateError(path);
  temporary_ = temporary;
}

FileReplacement::~FileReplacement() {
  if (committed_) return;
  if (handle_ >= 0) close(static_cast<int>(handle_));
  unlink(temporary_.c_str());
}

void FileReplacement::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(static_cast<int>(handle_), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw EOSError(errno);
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void FileReplacement::Commit() {
  const int fd = static_cast<int>(handle_);
  if (fchmod(fd, static_cast<mode_t>(permissions_)) != 0 || fsync(fd) != 0) throw EOSError(errno);
  handle_ = -1;
  if (close(fd) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) throw EOSError(errno);
  committed_ = true;
}
