#include "platform/windows/windows_processes.h"

#include <windows.h>

#include "platform/application.h"
#include "platform/errors.h"
#include "platform/windows/wide.h"

namespace {
// Starts the program; raises EExecError with the system's error code when it cannot.
PROCESS_INFORMATION Start(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string commandLine = FormatCommandLine(program, arguments);
  std::wstring wide = Wide(commandLine);  // CreateProcessW may write into it
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    throw EExecError(commandLine, static_cast<int>(GetLastError()));
  CloseHandle(process.hThread);
  return process;
}
}  // namespace

void WindowsProcesses::StartDetached(const std::string& program,
                                     const std::vector<std::string>& arguments) {
  try {
    CloseHandle(Start(program, arguments).hProcess);
  } catch (const EExecError&) {
    // not reported, as on every system
  }
}

int WindowsProcesses::RunAndWait(const std::string& program,
                                 const std::vector<std::string>& arguments) {
  const PROCESS_INFORMATION process = Start(program, arguments);
  // Woken by what the window must answer meanwhile, or once a second: the window stays painted
  // and answers the system, which would call a silent one hung after five seconds.
  while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 1000, QS_PAINT | QS_SENDMESSAGE) !=
         WAIT_OBJECT_0)
    Application().KeepAlive();
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}
