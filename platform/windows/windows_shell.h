#pragma once
#include "platform/services.h"

// ShellExecuteW "open" on the address and "print" on a file, for the main window.
class WindowsShell : public Shell {
 public:
  void OpenWebAddress(const std::string& address) override;
  void PrintFile(const std::string& file) override;
};
