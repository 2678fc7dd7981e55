#pragma once
// The system services on Windows.
#include "platform/services.h"

// ShellExecuteA "open" on the address, for the main window.
class WindowsShell : public Shell {
 public:
  void OpenWebAddress(const std::string& address) override;
};

// The per-user open-with list of the .liste extension in the registry.
class WindowsOpenWith : public OpenWithRegistration {
 public:
  void Register() override;
};
