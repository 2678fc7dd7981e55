#pragma once
// Every service of the window on Windows, built once; COM runs for as long as this lives. Text
// crosses the API as UTF-16 (the ...W functions), so that names outside the ANSI code page arrive
// unchanged.
#include "platform/services.h"
#include "platform/windows/windows_automation.h"
#include "platform/windows/windows_open_with.h"
#include "platform/windows/windows_processes.h"
#include "platform/windows/windows_shell.h"
#include "platform/windows/windows_text_editor.h"
#include "platform/windows/windows_user_folders.h"

class WindowsServices {
 public:
  WindowsServices() = default;
  WindowsServices(const WindowsServices&) = delete;
  WindowsServices& operator=(const WindowsServices&) = delete;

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
  WindowsAutomation automation_;
  WindowsOpenWith openWith_;
  WindowsUserFolders folders_;
};
