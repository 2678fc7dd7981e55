#pragma once
#include "platform/services.h"

// Child processes: the program and its arguments go to exec as they are, never through a shell.
class LinuxProcesses : public Processes {
 public:
  void StartDetached(const std::string& program,
                     const std::vector<std::string>& arguments) override;
  int RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override;
};
