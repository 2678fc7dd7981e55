#pragma once
#include "platform/services.h"

// The desktop's opener, xdg-open, started detached and without a shell.
class LinuxShell : public Shell {
 public:
  void OpenWebAddress(const std::string& address) override;
};
