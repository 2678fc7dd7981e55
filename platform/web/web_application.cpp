#include "platform/web/web_application.h"

#include "platform/form.h"
#include "platform/web/web_window.h"

extern "C" {
// web_page.js
int RlBox(const char* caption, const char* text, int withCancel);
void RlDiscardInput();
void RlSetClipboard(const char* text);
}

WebApplicationPeer::WebApplicationPeer() {
  Application().SetPeer(this);
}

WebApplicationPeer::~WebApplicationPeer() {
  Application().SetPeer(nullptr);
}

ApplicationPeer::Answer WebApplicationPeer::ShowErrorReport(const std::string& caption,
                                                            const std::string& text) {
  return RlBox(caption.c_str(), text.c_str(), 1) ? Answer::Ok : Answer::Cancel;
}

void WebApplicationPeer::ShowMessage(const std::string& caption, const std::string& text) {
  RlBox(caption.c_str(), text.c_str(), 0);
}

// Files come and go through downloads and the page's file picker, which are not built yet: the
// dialog counts as cancelled, as without a toolkit.
bool WebApplicationPeer::ExecuteFileDialog(TFileDialog&) {
  return false;
}

void WebApplicationPeer::ShowModal(TForm& form) {
  WebWindow dialog(form, true);
  RunWebEvents(dialog, [&] { return dialog.Closed() || form.ModalResult() != mrNone; });
}

void WebApplicationPeer::DiscardInput() {
  RlDiscardInput();
}

// The page reads the clipboard only when the teacher pastes (the paste event brings its text).
std::string WebApplicationPeer::ClipboardText() {
  return {};
}

void WebApplicationPeer::SetClipboard(const ClipboardContent& content) {
  RlSetClipboard(content.text.c_str());
}
