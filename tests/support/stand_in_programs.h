#pragma once
// Programs of our own put first on PATH in place of the system's: each records its arguments in
// <folder>/<name>.args, one per line, once it has run.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "temp_dir.h"

class StandInPrograms {
 public:
  StandInPrograms() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (folder_.Path().string() + ":" + oldPath_).c_str(), 1);
  }
  ~StandInPrograms() { setenv("PATH", oldPath_.c_str(), 1); }

  // A program that records its arguments after running the shell commands in before (which see
  // the folder as $dir).
  void Add(const std::string& name, const std::string& before = "") {
    const std::string path = folder_ / name;
    std::ofstream(path) << "#!/bin/sh\ndir='" << folder_.Path().string() << "'\n"
                        << before << "\nprintf '%s\\n' \"$@\" > \"$dir/" << name << ".tmp\"\n"
                        << "mv \"$dir/" << name << ".tmp\" \"$dir/" << name << ".args\"\n";
    chmod(path.c_str(), 0755);
  }

  // Waits until the program has run (it was started detached), at most ten seconds.
  std::string ArgumentsOf(const std::string& name) const {
    const std::string path = folder_ / (name + ".args");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return ReadFile(path);
  }
  bool Ran(const std::string& name) const {
    return std::filesystem::exists(folder_ / (name + ".args"));
  }
  const TempDir& Folder() const { return folder_; }

 private:
  TempDir folder_;
  std::string oldPath_;
};
