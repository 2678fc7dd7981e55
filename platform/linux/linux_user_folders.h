#pragma once
#include "platform/services.h"

// The XDG user folders, as GLib reads them (user-dirs.dirs).
class LinuxUserFolders : public UserFolders {
 public:
  std::string Documents() override;
  std::string State() override;
  std::string Config() override;
};
