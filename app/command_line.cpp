#include "app/command_line.h"

#include "platform/system.h"

CommandLine SplitCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {
    std::error_code error;
    if (*it == "--") {
      line.program.assign(it + 1, arguments.end());
      break;
    }
    if (std::filesystem::exists(PathFromUtf8(*it), error)) {
      line.program.assign(it, arguments.end());
      break;
    }
    line.toolkit.push_back(*it);
  }
  return line;
}
