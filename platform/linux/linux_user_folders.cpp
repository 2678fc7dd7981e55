#include "platform/linux/linux_user_folders.h"

#include <glib.h>

std::string LinuxUserFolders::Documents() {
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  return std::string(documents ? documents : g_get_home_dir()) + "/";
}
