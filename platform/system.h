#pragma once
#include <cstdint>
#include <string>

// Milliseconds since the system started, as a wrapping 32-bit count.
uint32_t GetTickCount();
// Blocks the calling thread; no events are handled meanwhile.
void Sleep(uint32_t ms);

// The absolute path of the running program's executable file.
std::string ProgramPath();
// The folder that holds it, with a trailing separator.
std::string ProgramFolder();
