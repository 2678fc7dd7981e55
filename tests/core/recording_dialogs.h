/*
 * Installs itself as the application's peer for as long as it lives. Both kinds of box add to one
 * caption list in call order, while their texts are kept apart.
 */
#pragma once
// Stands in for the toolkit's modal boxes in headless tests: records what would be shown.
#include <string>
#include <vector>

#include "platform/application.h"

class RecordingDialogs : public ApplicationPeer {
 public:
  RecordingDialogs() {
    Application().SetTitle("Riegenlos");
    Application().SetPeer(this);
  }
  // Application() must not keep a pointer to a destroyed peer.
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

  // Every error report returns this; set it before the action that fails.
  Answer answer = Answer::Ok;
  std::vector<std::string> captions;
  std::vector<std::string> errorReports;
  std::vector<std::string> messages;
};
