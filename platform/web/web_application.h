#pragma once
// The browser as the toolkit: the modal boxes of the page, its clipboard, and files that come
// and go through the browser (a file picked or dropped, a download), and the folders the
// program writes in: in the page's memory, the kept ones in the browser's storage for the site.
#include <string>

#include <functional>
#include <memory>

#include "platform/application.h"
#include "platform/automation.h"
#include "platform/services.h"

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
  // The text of the paste being handled; else the clipboard's, where the browser lets the page
  // read it (it may ask the teacher first).
  std::string ClipboardText() override;
  void SetClipboard(const ClipboardContent& content) override;
};

// A paste event brings the clipboard's text with it: the program's Strg+V reads that one.
class PastedText {
 public:
  explicit PastedText(std::string text);
  ~PastedText();
  PastedText(const PastedText&) = delete;
  PastedText& operator=(const PastedText&) = delete;
};

// The class lists live in the page's memory while it is open: a list comes in through "öffnen" or
// a drop and leaves as a download. What the program keeps on its own (the last state, the rules)
// lies in the browser's storage for the page's site, never sent anywhere.
class WebUserFolders : public UserFolders {
 public:
  std::string Documents() override { return "/riegenlos/Dokumente/"; }
  std::string State() override { return "/riegenlos/kept/"; }
  std::string Config() override { return "/riegenlos/kept/"; }
};

// The page's own outputs: a page of its site in a new tab, a file through the browser's print
// dialog, and a text file in an editable view of the page with a download.
class WebShell : public Shell {
 public:
  // A web address of http or https opens as it is; a file address names a page of the program's
  // own folder, which on the web is the page's folder on its server. Nothing else opens.
  void OpenWebAddress(const std::string& address) override;
  void PrintFile(const std::string& file) override;
};

class WebTextEditor : public TextEditor {
 public:
  // Returns once the teacher has closed the view.
  void ShowAndWait(const std::string& file) override;
};

// Tasks posted for later run once the event being handled is done, before the next one is taken.
class WebEventLoop : public EventLoop {
 public:
  void Post(std::function<void()> task) override;
};
// Runs what was posted, in order; false when nothing was.
bool RunPostedTasks();

// "Excel.Application": the program's own spreadsheet application, each workbook built in the
// page and handed over as a download.
class WebAutomation : public AutomationServers {
 public:
  explicit WebAutomation(EventLoop& loop) : loop_(loop) {}
  std::shared_ptr<AutomationObject> Create(const std::string& progId) override;

 private:
  EventLoop& loop_;
};

// After each event: a file "speichern" wrote goes to the teacher as a download, and what the
// program keeps is written to the browser's storage.
void HandOverFiles();
