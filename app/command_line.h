#pragma once
// The command line shared between the toolkit and the program: the toolkit takes its own options
// ("-reverse", "-style fusion") out of what it is given, so a class list named like one of them
// must never reach it.
#include <string>
#include <vector>

struct CommandLine {
  std::vector<std::string> toolkit;  // for the toolkit to take its options from
  std::vector<std::string> program;  // the program's own, whatever they look like
};

// Splits the arguments (without the program's name): from the first argument that names an
// existing file on, and everything after "--", they are the program's own.
CommandLine SplitCommandLine(const std::vector<std::string>& arguments);
