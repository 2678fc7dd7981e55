#pragma once
// A real folder for a test's files, removed afterwards; others may enter it, so that a test can
// act as an unprivileged user inside it.
#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system.h"

class TempDir {
 public:
  const std::filesystem::path& Path() const { return path_; }
  TempDir() {
#ifdef _WIN32
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("riegenlos-" + std::to_string(random()) + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "riegenlos-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    chmod(path_.c_str(), 0755);
#endif
  }
  ~TempDir() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
  }
  // The UTF-8 path of a name in the folder, as the program holds paths.
  std::string operator/(const std::string& name) const {
    return Utf8FromPath(path_ / PathFromUtf8(name));
  }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(PathFromUtf8(path), std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::stringstream content;
  content << std::ifstream(PathFromUtf8(path), std::ios::binary).rdbuf();
  return content.str();
}

// How many entries a folder holds.
inline size_t FilesIn(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

#ifndef _WIN32
// Root passes every permission check: a check of permissions runs the body in a child process
// as the user nobody (a death test of the "fast" style, so that the child sees this test's
// folders and objects). The body returns whether it saw what it should; the child's error output
// must match the pattern, so a body writes there what it was told.
template <class Body>
void ExpectAsUnprivileged(Body body, const std::string& errorOutput) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(99);
        std::_Exit(body() ? 0 : 1);
      },
      testing::ExitedWithCode(0), errorOutput);
}

// Runs the body in a fresh child process (a death test of the "threadsafe" style: the test
// program started anew, so no library is loaded yet) on a system where no shared library whose
// soname begins with sonamePrefix can be loaded ("libxlsxwriter.so." for each release's): in a
// mount namespace of its own, an empty file covers each. Needs root.
template <class Body>
void ExpectWithoutLibrary(const std::string& sonamePrefix, Body body,
                          const std::string& errorOutput) {
  std::vector<std::string> paths;
  if (FILE* cache = popen("/sbin/ldconfig -p", "r")) {
    char line[512];
    while (fgets(line, sizeof line, cache)) {
      const std::string entry = line;
      const std::size_t arrow = entry.find(" => /");
      if (entry.find_first_not_of(" \t") == entry.find(sonamePrefix) && arrow != std::string::npos)
        paths.push_back(entry.substr(arrow + 4, entry.find_last_not_of('\n') - arrow - 3));
    }
    pclose(cache);
  }
  ASSERT_FALSE(paths.empty()) << sonamePrefix << "* is not installed";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
          std::_Exit(98);
        for (const std::string& path : paths)
          if (mount("/dev/null", path.c_str(), nullptr, MS_BIND, nullptr) != 0) std::_Exit(98);
        std::_Exit(body() ? 0 : 1);
      },
      testing::ExitedWithCode(0), errorOutput);
}
#endif

// The process works in another folder for as long as this lives.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder)
      : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};
