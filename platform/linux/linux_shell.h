#pragma once
#include "platform/services.h"

// The desktop's opener (xdg-open) for web addresses and CUPS's lp for printing, both started
// detached.
class LinuxShell : public Shell {
 public:
  explicit LinuxShell(Processes& processes) : processes_(processes) {}
  void OpenWebAddress(const std::string& address) override;
  void PrintFile(const std::string& file) override;

 private:
  Processes& processes_;
};
