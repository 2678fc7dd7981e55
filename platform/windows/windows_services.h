#pragma once
// The system services on Windows.
#include "platform/services.h"

// ShellExecuteA "open" on the address and "print" on a file, for the main window.
class WindowsShell : public Shell {
 public:
  void OpenWebAddress(const std::string& address) override;
  void PrintFile(const std::string& file) override;
};

// "Notepad.exe" with the file, started through CreateProcessA and waited for.
class WindowsTextEditor : public TextEditor {
 public:
  void ShowAndWait(const std::string& file) override;
};

// The per-user open-with list of the .liste extension in the registry.
class WindowsOpenWith : public OpenWithRegistration {
 public:
  void Register() override;
};
