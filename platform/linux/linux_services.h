#pragma once
// Every service of the window on Linux, built once, for the program and for its start-up benchmark.
#include "platform/linux/linux_automation.h"
#include "platform/linux/linux_open_with.h"
#include "platform/linux/linux_processes.h"
#include "platform/linux/linux_shell.h"
#include "platform/linux/linux_text_editor.h"
#include "platform/linux/linux_user_folders.h"
#include "platform/services.h"
#include "platform/system.h"

class LinuxServices {
 public:
  // The spreadsheet server shows its workbooks through the loop.
  explicit LinuxServices(EventLoop& loop) : automation_(processes_, loop) {}
  LinuxServices(const LinuxServices&) = delete;
  LinuxServices& operator=(const LinuxServices&) = delete;

  TServices Services() {
    return {.shell = &shell_,
            .editor = &editor_,
            .automation = &automation_,
            .openWith = &openWith_,
            .folders = &folders_};
  }

 private:
  LinuxProcesses processes_;
  LinuxShell shell_{processes_};
  LinuxTextEditor editor_{processes_};
  LinuxAutomation automation_;
  LinuxOpenWith openWith_{ProgramPath(), processes_};
  LinuxUserFolders folders_;
};
