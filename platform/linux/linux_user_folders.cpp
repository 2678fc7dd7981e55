#include "platform/linux/linux_user_folders.h"

#include <glib.h>

#include <cstdlib>

std::string LinuxUserFolders::State() {
  // Read at each call, not GLib's copy from the start. A relative XDG_STATE_HOME is invalid and
  // ignored, as the XDG base directories say.
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = state && g_path_is_absolute(state)
                               ? std::string(state)
                               : std::string(home ? home : g_get_home_dir()) + "/.local/state";
  const std::string folder = base + "/riegenlos";
  // Only the teacher may look inside: what it keeps holds the names of a class.
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) return {};
  return folder + "/";
}

std::string LinuxUserFolders::Documents() {
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  return std::string(documents ? documents : g_get_home_dir()) + "/";
}
