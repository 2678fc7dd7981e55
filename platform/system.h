#pragma once
#include <string>

// The absolute path of the running program's executable file.
std::string ProgramPath();
// The folder that holds it, with a trailing separator.
std::string ProgramFolder();
