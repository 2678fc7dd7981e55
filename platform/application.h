#pragma once
// The application object: title, the default error report, the keyboard state, and the one place
// where errors that leave an event handler are caught.
#include <functional>
#include <set>
#include <string>
#include <vector>

class TFileDialog;

// What a toolkit provides for the application's modal boxes.
class ApplicationPeer {
 public:
  enum class Answer { Ok, Cancel };
  virtual ~ApplicationPeer() = default;
  // The default error report: error icon, buttons OK and Cancel.
  virtual Answer ShowErrorReport(const std::string& caption, const std::string& text) = 0;
  // The message dialog: the text unchanged, no icon, one OK button.
  virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
  // A modal file dialog; on confirmation stores the chosen path in the dialog and returns true.
  virtual bool ExecuteFileDialog(TFileDialog& dialog) = 0;
  // Drops the keys and clicks the window system holds for the window and has not delivered.
  virtual void DiscardInput() = 0;
};

// Key codes of the keys the program asks about (the Windows virtual-key numbers); <windows.h>
// defines the same as macros.
#ifndef VK_TAB
constexpr int VK_TAB = 9;
#endif

class TApplication {
 public:
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  void SetPeer(ApplicationPeer* peer) { peer_ = peer; }

  // Runs one event's handler. An error that leaves it is shown in the default error report;
  // Cancel there ends the program at once with exit code 0.
  void Deliver(const std::function<void()>& handler);
  // The modal boxes, each run blocking: what was typed or clicked while one was open (the rest of
  // a sentence typed into it, the second click of a double-click that closed it) is dropped, not
  // handed to the window behind.
  void ShowException(const std::string& message);
  void ShowMessage(const std::string& text);
  // Without a toolkit there is no one to choose a file: the dialog counts as cancelled.
  bool ExecuteFileDialog(TFileDialog& dialog);

  // Runs a call that blocks the window (a modal box, the wait for the text editor): the window
  // takes no input meanwhile, so the keys and clicks given to it then are dropped once the call
  // has returned, not handled afterwards.
  void RunBlocking(const std::function<void()>& call);

  // The program's command-line arguments, without the program's own name.
  const std::vector<std::string>& Arguments() const { return arguments_; }
  void SetArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }

  // Whether a key is held down right now, as the toolkit last reported it.
  bool KeyDown(int key) const { return keysDown_.count(key) != 0; }
  void SetKeyDown(int key, bool down);

 private:
  std::string title_;
  ApplicationPeer* peer_ = nullptr;
  std::set<int> keysDown_;
  std::vector<std::string> arguments_;
};

TApplication& Application();

// The text of the default error report for an error message.
std::string FormatErrorReport(const std::string& message);
