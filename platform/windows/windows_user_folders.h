#pragma once
#include "platform/services.h"

// The known folders of the user's profile.
class WindowsUserFolders : public UserFolders {
 public:
  std::string Documents() override;
  std::string State() override;
  std::string Config() override;
};
