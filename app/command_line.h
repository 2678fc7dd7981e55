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

// Where the program works. Started from a menu or a file manager, the program's current folder can
// be one where the teacher's files do not belong: the home folder on Linux, where
// "Gruppeneinteilung.txt" would land among the settings; the program's own folder on Windows,
// Program Files for an installed program or a stick that cannot be written for a portable copy.
// Started there, a program that keeps the teacher's files in the documents folder works there.
// Nothing for any other start (a build, a terminal in another folder, no documents folder).
std::optional<std::filesystem::path> WorkingFolder(bool keepsFilesInDocuments,
                                                   const std::filesystem::path& current,
                                                   const std::filesystem::path& startFolder,
                                                   const std::filesystem::path& documents);

// Makes folder the current one. A class list named relative to where the program started
// (the first of the program's arguments) names the same file still.
void WorkIn(const std::filesystem::path& folder, std::vector<std::string>& arguments);
