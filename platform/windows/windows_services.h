#pragma once
// The system services on Windows. Text crosses the API as UTF-16 (the ...W functions), so that
// names outside the ANSI code page arrive unchanged.
#include "platform/services.h"
#include "platform/windows/com_automation.h"

// CreateProcessW, looked up by the system's usual search for programs.
class WindowsProcesses : public Processes {
 public:
  void StartDetached(const std::string& program,
                     const std::vector<std::string>& arguments) override;
  int RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override;
};

// ShellExecuteW "open" on the address and "print" on a file, for the main window.
class WindowsShell : public Shell {
 public:
  void OpenWebAddress(const std::string& address) override;
  void PrintFile(const std::string& file) override;
};

// "Notepad.exe" with the file, started and waited for.
class WindowsTextEditor : public TextEditor {
 public:
  explicit WindowsTextEditor(Processes& processes) : processes_(processes) {}
  void ShowAndWait(const std::string& file) override;

 private:
  Processes& processes_;
};

// The per-user open-with list of the .liste extension in the registry.
class WindowsOpenWith : public OpenWithRegistration {
 public:
  void Register() override;
};

// The known folders of the user's profile.
class WindowsUserFolders : public UserFolders {
 public:
  std::string Documents() override;
};

// Every service of the window on Windows, built once; COM runs for as long as this lives.
class WindowsServices {
 public:
  TServices Services() {
    return {.shell = &shell_,
            .editor = &editor_,
            .automation = &automation_,
            .openWith = &openWith_,
            .folders = &folders_};
  }

 private:
  WindowsProcesses processes_;
  WindowsShell shell_;
  WindowsTextEditor editor_{processes_};
  ComAutomation automation_;
  WindowsOpenWith openWith_;
  WindowsUserFolders folders_;
};
