#include "platform/linux/linux_user_folders.h"

#include <glib.h>
#include <sys/stat.h>

#include <cstdlib>

namespace {
// The program's folder within an XDG base directory, made when missing. The variable is read at
// each call, not GLib's copy from the start; a relative value is invalid and ignored, as the XDG
// base directories say.
std::string OwnFolder(const char* variable, const char* fallback) {
  const char* base = std::getenv(variable);
  const char* home = std::getenv("HOME");
  const std::string folder =
      (base && g_path_is_absolute(base) ? std::string(base)
                                        : std::string(home ? home : g_get_home_dir()) + fallback) +
      "/riegenlos";
  // Only the teacher may look inside: what it keeps holds the names of a class. A folder made
  // wider by hand or by an older version is narrowed. One that cannot be made is still named:
  // writing into it then fails, and the teacher is told which file cannot be kept.
  g_mkdir_with_parents(folder.c_str(), 0700);
  struct stat info = {};
  if (lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 077) != 0)
    chmod(folder.c_str(), 0700);
  return folder + "/";
}
}  // namespace

std::string LinuxUserFolders::State() {
  return OwnFolder("XDG_STATE_HOME", "/.local/state");
}

std::string LinuxUserFolders::Config() {
  return OwnFolder("XDG_CONFIG_HOME", "/.config");
}

std::string LinuxUserFolders::Documents() {
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  return std::string(documents ? documents : g_get_home_dir()) + "/";
}
