#pragma once
// The error kinds the program raises. Each carries the exact text the teacher sees in the
// default error report.
#include <stdexcept>
#include <string>

class ERiegenlos : public std::runtime_error {
 public:
  explicit ERiegenlos(const std::string& message) : std::runtime_error(message) {}
};

// A text that is no whole number: "\"abc\" is an invalid integer".
class EConvertError : public ERiegenlos {
 public:
  using ERiegenlos::ERiegenlos;
};

// A cell outside a table: "Index Out of range Cell[Col=%d Row=%d]".
class EGridRange : public ERiegenlos {
 public:
  EGridRange(int col, int row);
};

class EDivByZero : public ERiegenlos {
 public:
  EDivByZero() : ERiegenlos("Division by zero") {}
};

// "Unable to create file \"path\"".
class EFCreateError : public ERiegenlos {
 public:
  explicit EFCreateError(const std::string& path)
      : ERiegenlos("Unable to create file \"" + path + "\"") {}
};

// "Unable to open file \"path\"".
class EFOpenError : public ERiegenlos {
 public:
  explicit EFOpenError(const std::string& path)
      : ERiegenlos("Unable to open file \"" + path + "\"") {}
};

// A file that would give a table larger than the program holds.
class ETableTooLarge : public ERiegenlos {
 public:
  ETableTooLarge(const std::string& path, const std::string& limit)
      : ERiegenlos("The file \"" + path + "\" is too large for a table: more than " + limit) {}
};

// A program that cannot be started: "Failed to execute \"<command line>\", error code: <n>",
// the command line as FormatCommandLine gives it.
class EExecError : public ERiegenlos {
 public:
  EExecError(const std::string& commandLine, int errorCode)
      : ERiegenlos("Failed to execute \"" + commandLine +
                   "\", error code: " + std::to_string(errorCode)) {}
};

// The system's message for one of its error codes (errno on Linux, a Windows error or COM
// result code on Windows); each system's file layer defines it.
std::string SystemErrorMessage(int code);

// Any other system failure, with the system's message for its error code.
class EOSError : public ERiegenlos {
 public:
  explicit EOSError(int errorCode);
};
