#include "platform/system.h"

#include <chrono>
#include <thread>

uint32_t GetTickCount() {
  // steady_clock counts from system start on Linux and Windows alike.
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
}

void Sleep(uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
