#pragma once
// The application's modal boxes on Win32: the error report as the system's message box, the
// message in a box of our own (win32_message_box.h), the file dialogs as the system's common
// dialogs.
#include "platform/application.h"

class Win32ApplicationPeer : public ApplicationPeer {
 public:
  // Binds to Application() for its life.
  Win32ApplicationPeer();
  ~Win32ApplicationPeer() override;
  Win32ApplicationPeer(const Win32ApplicationPeer&) = delete;
  Win32ApplicationPeer& operator=(const Win32ApplicationPeer&) = delete;

  Answer ShowErrorReport(const std::string& caption, const std::string& text) override;
  void ShowMessage(const std::string& caption, const std::string& text) override;
  bool ExecuteFileDialog(TFileDialog& dialog) override;
  // The form as a Win32Window over the active window.
  void ShowModal(TForm& form) override;
  void DiscardInput() override;
  void KeepAlive() override;
  // CF_UNICODETEXT, and "HTML Format" beside it.
  std::string ClipboardText() override;
  void SetClipboard(const ClipboardContent& content) override;
};
