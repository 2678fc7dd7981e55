#pragma once
// The application object: title, the default error report, the keyboard state, and the one place
// where errors that leave an event handler are caught.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/clipboard.h"

class TFileDialog;
class TForm;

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
  // Shows a form of the program as a modal window over the main window, built from its controls
  // as the main window is, until the form sets its modal result (TForm::SetModalResult).
  virtual void ShowModal(TForm& form) = 0;
  // Drops the keys and clicks the window system holds for the window and has not delivered.
  virtual void DiscardInput() = 0;
  // Handles, at once and without waiting, what the window system asks of a window that waits:
  // painting, and its "are you alive" requests; input stays queued.
  virtual void KeepAlive() = 0;
  // The system's clipboard: its text (empty when it holds none), and content put there.
  virtual std::string ClipboardText() = 0;
  virtual void SetClipboard(const ClipboardContent& content) = 0;
};

// The share of its screen's work area, in percent, that a message box may be wide: a longer line
// wraps. A message naming a class's learners would otherwise reach past the screen, its OK with it.
constexpr int kMessageScreenPercent = 90;

class TApplication {
 public:
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  void SetPeer(ApplicationPeer* peer) { peer_ = peer; }
  // The program's window: after a modal box or a wait its focus goes home (TForm::FocusHome).
  TForm* MainForm() const { return mainForm_; }
  void SetMainForm(TForm* form) { mainForm_ = form; }

  // Runs one event's handler. An error that leaves it is shown in the default error report;
  // Cancel there ends the program at once with exit code 0. While the program waits in
  // RunBlocking no handler runs: the event is dropped (a tick, the report of a painted cell).
  void Deliver(const std::function<void()>& handler);
  // A task the program posted to the event loop for later: run now, or once the wait in
  // RunBlocking has ended.
  void DeliverPosted(const std::function<void()>& task);
  // The modal boxes: what was typed or clicked while one was open (the rest of a sentence typed
  // into it, the second click of a double-click that closed it) is dropped, not handed to the
  // window behind.
  void ShowException(const std::string& message);
  void ShowMessage(const std::string& text);
  // Without a toolkit there is no one to choose a file: the dialog counts as cancelled.
  bool ExecuteFileDialog(TFileDialog& dialog);
  // A modal window (TForm::ShowModal); without a toolkit none shows.
  void ShowModal(TForm& form);

  // Runs a call that waits for another program (the text editor): the window takes no input and
  // runs no handler meanwhile, and the keys and clicks given to it then are dropped once the call
  // has returned, not handled afterwards. The call's wait keeps the window painted and answering
  // the window system with KeepAlive, so that the desktop never offers to end a hung program.
  void RunBlocking(const std::function<void()>& call);
  // For a wait inside RunBlocking, between short waits: see ApplicationPeer::KeepAlive. Does
  // nothing outside one or without a toolkit.
  void KeepAlive();

  // The system's clipboard, through the toolkit; without one there is none (an empty text).
  std::string ClipboardText();
  void SetClipboard(const ClipboardContent& content);

  // The program's command-line arguments, without the program's own name.
  const std::vector<std::string>& Arguments() const { return arguments_; }
  void SetArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }

  // Whether a key is held down right now, as the toolkit last reported it.
  bool KeyDown(int key) const { return keysDown_.count(key) != 0; }
  void SetKeyDown(int key, bool down);

 private:
  std::string title_;
  ApplicationPeer* peer_ = nullptr;
  TForm* mainForm_ = nullptr;
  // Runs a modal box, or the wait: the input given meanwhile is dropped afterwards.
  void RunModal(const std::function<void()>& call);

  std::set<int> keysDown_;
  bool waiting_ = false;                       // in RunBlocking
  std::vector<std::function<void()>> posted_;  // while waiting
  std::vector<std::string> arguments_;
};

TApplication& Application();

// The text of the default error report for an error message.
std::string FormatErrorReport(const std::string& message);
