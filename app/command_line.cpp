/*
 * Sorts the start arguments into those for the toolkit and those for the program, and settles
 * which folder the program works in. WorkingFolder only compares paths and decides; WorkIn acts,
 * changing the current folder of the whole process and rewriting the first argument to match.
 */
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
    // The error code keeps exists from throwing: a path that cannot be checked counts as not there
    // and goes to the toolkit.
    if (std::filesystem::exists(PathFromUtf8(*it), error)) {
      line.program.assign(it, arguments.end());
      break;
    }
    line.toolkit.push_back(*it);
  }
  return line;
}

namespace {
// The same folder, with or without a trailing separator.
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  return a.lexically_normal() / "" == b.lexically_normal() / "";
}
}  // namespace

std::optional<std::filesystem::path> WorkingFolder(bool keepsFilesInDocuments,
                                                   const std::filesystem::path& current,
                                                   const std::filesystem::path& startFolder,
                                                   const std::filesystem::path& documents) {
  if (!keepsFilesInDocuments || startFolder.empty() || documents.empty() ||
      !SameFolder(current, startFolder) || SameFolder(documents, startFolder))
    return std::nullopt;
  return documents;
}

void WorkIn(const std::filesystem::path& folder, std::vector<std::string>& arguments) {
  std::error_code error;
  const std::filesystem::path started = std::filesystem::current_path(error);
  if (error) return;
  std::filesystem::current_path(folder, error);
  // An absolute first argument keeps its path, since / then drops its left side; "a.liste" from a
  // start in /home/x becomes /home/x/a.liste.
  if (!error && !arguments.empty())
    arguments.front() = Utf8FromPath(started / PathFromUtf8(arguments.front()));
}
