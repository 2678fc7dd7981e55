#pragma once
// What the handlers need of the operating system beyond the window. Each service is an interface
// with one implementation per system; a window without a service skips what needs it.
#include <string>

class Shell {
 public:
  virtual ~Shell() = default;
  // Hands a web address to the default browser. Does not wait; a failure goes unreported.
  virtual void OpenWebAddress(const std::string& address) = 0;
};

// Enters the program in the current user's list of programs that open .liste files.
class OpenWithRegistration {
 public:
  virtual ~OpenWithRegistration() = default;
  // Raises an error when the entry cannot be written.
  virtual void Register() = 0;
};

struct TServices {
  Shell* shell = nullptr;
  OpenWithRegistration* openWith = nullptr;
};
