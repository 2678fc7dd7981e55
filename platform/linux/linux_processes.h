#pragma once
#include "platform/services.h"

// Child processes through QProcess: the program and its arguments go to exec as they are.
class LinuxProcesses : public Processes {
 public:
  void StartDetached(const std::string& program,
                     const std::vector<std::string>& arguments) override;
};
