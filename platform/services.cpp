/*
 * Supplies the system's real clock and formats command lines for messages.
 */
#include "platform/services.h"

#include <chrono>
#include <thread>

namespace {
class SteadyClock : public Clock {
 public:
  uint32_t TickCount() override {
    // steady_clock counts from system start on Linux and Windows alike.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // The cast wraps after 2^32 milliseconds, about 49.7 days; unsigned differences stay right
    // across one wrap.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
  }
  void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};
}  // namespace

std::string FormatCommandLine(const std::string& program,
                              const std::vector<std::string>& arguments) {
  // This trailing blank and the one before each argument make the two blanks after the program.
  std::string line = "\"" + program + "\" ";
  for (const std::string& argument : arguments)
    line += argument.find(' ') == std::string::npos ? " " + argument : " \"" + argument + "\"";
  return line;
}

Clock& SystemClock() {
  // Created on the first call and shared by all callers.
  static SteadyClock clock;
  return clock;
}
