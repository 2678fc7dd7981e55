// Riegenlos on Windows without a toolkit: the form's controls as Win32 windows.
#include <windows.h>

#include <objbase.h>

#include "app/command_line.h"
#include "app/unit1.h"
#include "class_list/class_list.h"
#include "platform/application.h"
#include "platform/system.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_window.h"
#include "platform/windows/windows_services.h"
#include "platform/windows/windows_user_folders.h"

int main(int argc, char** argv) {
  Application().SetTitle("Riegenlos");
  // No toolkit takes options here: after "--" as before it, the arguments are the program's.
  CommandLine line = SplitCommandLine(ProgramArguments(argc, argv));
  line.toolkit.insert(line.toolkit.end(), line.program.begin(), line.program.end());
  {
    const std::string programFolder = ProgramFolder();
    WindowsUserFolders folders;
    const std::string lists = ListsFolder(programFolder, &folders);
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (const auto folder = WorkingFolder(lists != programFolder, current,
                                          PathFromUtf8(programFolder), PathFromUtf8(lists)))
      WorkIn(*folder, line.toolkit);
  }
  Application().SetArguments(line.toolkit);
  Win32ApplicationPeer toolkit;
  WindowsServices services;  // COM for the whole run
  int exitCode = 0;
  {
    TForm1 form(services.Services());
    Win32Window window(form);
    window.Show();
    exitCode = RunMessageLoop(window);
  }
  ExcelApplication = OleVariant();  // released at the end, while COM still runs
  return exitCode;
}
