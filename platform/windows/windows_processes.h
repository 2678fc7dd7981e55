#pragma once
#include "platform/services.h"

// CreateProcessW, looked up by the system's usual search for programs; the command line is
// UTF-16, so that names outside the ANSI code page arrive unchanged.
class WindowsProcesses : public Processes {
 public:
  void StartDetached(const std::string& program,
                     const std::vector<std::string>& arguments) override;
  int RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override;
};
