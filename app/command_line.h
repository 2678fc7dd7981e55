#pragma once
// The command line shared between the toolkit and the program: the toolkit takes its own options
// ("-reverse", "-style fusion") out of what it is given, so a class list named like one of them
// must never reach it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::vector<std::string> toolkit;  // for the toolkit to take its options from
  std::vector<std::string> program;  // the program's own, whatever they look like
};

// Splits the arguments (without the program's name): from the first argument that names an
// existing file on, and everything after "--", they are the program's own.
CommandLine SplitCommandLine(const std::vector<std::string>& arguments);

// Where the program works. Started from the desktop's menu, an installed program's current folder
// is the home folder, where "Gruppeneinteilung.txt" would land among the teacher's settings: it
// works in the documents folder instead, as the Windows installer's shortcut has it. Nothing for
// any other start (a build, a terminal in another folder, no documents folder of its own).
std::optional<std::filesystem::path> WorkingFolder(bool installed,
                                                   const std::filesystem::path& current,
                                                   const std::filesystem::path& home,
                                                   const std::filesystem::path& documents);
