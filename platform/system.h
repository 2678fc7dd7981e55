#pragma once
#include <cstdint>

// Milliseconds since the system started, as a wrapping 32-bit count.
uint32_t GetTickCount();
// Blocks the calling thread; no events are handled meanwhile.
void Sleep(uint32_t ms);
