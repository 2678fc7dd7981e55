/*
 * Gives the documents folder, else the home folder, ending in a slash.
 */
#include "platform/linux/user_folders.h"

#include <glib.h>

std::string XdgUserFolders::Documents() {
  const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  return std::string(documents ? documents : g_get_home_dir()) + "/";
}
