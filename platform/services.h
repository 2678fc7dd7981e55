#pragma once
// What the handlers need of the operating system beyond the window. Each service is an interface
// with one implementation per system, so that a test can record it or put a stand-in in its place.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation.h"

// Time: the tick count and the blocking pause.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the system started, as a wrapping 32-bit count.
  virtual uint32_t TickCount() = 0;
  // Blocks the calling thread; no events are handled meanwhile.
  virtual void Sleep(uint32_t ms) = 0;
};

// The real clock of the system.
Clock& SystemClock();

// The event loop: a task posted runs once the event being handled is done.
class EventLoop {
 public:
  virtual ~EventLoop() = default;
  virtual void Post(std::function<void()> task) = 0;
};

// Child processes, started directly: no shell ever sees their arguments.
class Processes {
 public:
  virtual ~Processes() = default;
  // Starts the program (looked up on PATH) and does not wait for it. A program that cannot be
  // started goes unreported.
  virtual void StartDetached(const std::string& program,
                             const std::vector<std::string>& arguments) = 0;
  // Starts the program (looked up on PATH) with the arguments, in the current folder, and blocks
  // until it has ended; returns its exit code. Raises EExecError when it cannot be started.
  virtual int RunAndWait(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// A command line as an error message shows it: the program in double quotes, two blanks, then
// the arguments, each in double quotes only when it holds a blank.
std::string FormatCommandLine(const std::string& program,
                              const std::vector<std::string>& arguments);

class Shell {
 public:
  virtual ~Shell() = default;
  // Hands a web address to the default browser. Does not wait; a failure goes unreported.
  virtual void OpenWebAddress(const std::string& address) = 0;
  // Hands a file to the system's print service. Does not wait; a failure goes unreported.
  virtual void PrintFile(const std::string& file) = 0;
};

// The desktop's text editor.
class TextEditor {
 public:
  virtual ~TextEditor() = default;
  // Shows the file and returns once the editor has ended. Raises EExecError when it cannot be
  // started.
  virtual void ShowAndWait(const std::string& file) = 0;
};

// Enters the program in the current user's list of programs that open .liste files.
class OpenWithRegistration {
 public:
  virtual ~OpenWithRegistration() = default;
  // Raises an error when the entry cannot be written.
  virtual void Register() = 0;
};

// The user's own folders.
class UserFolders {
 public:
  virtual ~UserFolders() = default;
  // The desktop's documents folder, else the home folder; with a trailing separator.
  virtual std::string Documents() = 0;
  // The folder for what the program keeps of its own, only the user's, made when missing (Linux:
  // $XDG_STATE_HOME/riegenlos, Windows: %LOCALAPPDATA%\Riegenlos); with a trailing separator.
  // Empty when there is none: nothing is kept then.
  virtual std::string State() { return {}; }
  // The folder for the user's settings, the same way (Linux: $XDG_CONFIG_HOME/riegenlos, Windows:
  // %APPDATA%\Riegenlos).
  virtual std::string Config() { return {}; }
};

// A window without a shell, an editor or an open-with registration skips what needs them.
struct TServices {
  Clock* clock = &SystemClock();
  Shell* shell = nullptr;
  TextEditor* editor = nullptr;
  AutomationServers* automation = nullptr;  // without it, no spreadsheet application starts
  OpenWithRegistration* openWith = nullptr;
  UserFolders* folders = nullptr;  // without it, the file dialogs start in the program's folder
};
