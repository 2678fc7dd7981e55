#pragma once
// Stands in for the toolkit's modal boxes in headless tests: records what would be shown.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/dialogs.h"

class RecordingDialogs : public ApplicationPeer {
 public:
  RecordingDialogs() {
    Application().SetTitle("Riegenlos");
    Application().SetPeer(this);
    Application().SetArguments({});
  }
  ~RecordingDialogs() override { Application().SetPeer(nullptr); }

  Answer ShowErrorReport(const std::string& caption, const std::string& text) override {
    captions.push_back(caption);
    errorReports.push_back(text);
    return answer;
  }

  void ShowMessage(const std::string& caption, const std::string& text) override {
    captions.push_back(caption);
    messages.push_back(text);
  }

  // Answers the next file dialog with a path, or cancels it (no answer queued: cancel).
  bool ExecuteFileDialog(TFileDialog& dialog) override {
    dialogFolders.push_back(dialog.initialDir);
    if (fileAnswers.empty()) return false;
    std::optional<std::string> answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (!answer) return false;
    dialog.fileName = *answer;
    return true;
  }

  // A modal window: what the test does in it (nothing: it is closed, and ends with mrCancel).
  void ShowModal(TForm& form) override {
    if (onModal) onModal(form);
  }

  void DiscardInput() override { ++inputDiscarded; }
  std::string ClipboardText() override { return clipboard.text; }
  void SetClipboard(const ClipboardContent& content) override { clipboard = content; }
  // A wait of the program's keeps the window alive: what the test wants to happen meanwhile.
  void KeepAlive() override {
    ++keptAlive;
    if (whileKeptAlive) whileKeptAlive();
  }

  Answer answer = Answer::Ok;
  ClipboardContent clipboard;
  int inputDiscarded = 0, keptAlive = 0;
  std::function<void()> whileKeptAlive;
  std::function<void(TForm&)> onModal;
  std::deque<std::optional<std::string>> fileAnswers;
  std::vector<std::string> dialogFolders;
  std::vector<std::string> captions;
  std::vector<std::string> errorReports;
  std::vector<std::string> messages;
};
