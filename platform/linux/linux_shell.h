#pragma once
#include "platform/services.h"

// The desktop's opener, xdg-open, started detached.
class LinuxShell : public Shell {
 public:
  explicit LinuxShell(Processes& processes) : processes_(processes) {}
  void OpenWebAddress(const std::string& address) override;

 private:
  Processes& processes_;
};
