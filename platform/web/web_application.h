#pragma once
// The browser as the toolkit: the modal boxes of the page and its clipboard.
#include "platform/application.h"

class WebApplicationPeer : public ApplicationPeer {
 public:
  WebApplicationPeer();
  ~WebApplicationPeer() override;
  Answer ShowErrorReport(const std::string& caption, const std::string& text) override;
  void ShowMessage(const std::string& caption, const std::string& text) override;
  bool ExecuteFileDialog(TFileDialog& dialog) override;
  void ShowModal(TForm& form) override;
  void DiscardInput() override;
  void KeepAlive() override {}  // the page paints while the program waits for an event
  std::string ClipboardText() override;
  void SetClipboard(const ClipboardContent& content) override;
};
