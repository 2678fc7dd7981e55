#pragma once
// A form of the program as elements of the page: each control an element at its designed place,
// each a peer that mirrors the control's state into its element. The teacher's input comes back
// as events of the page's queue (web_page.js), which RunWebEvents hands to the window's controls.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"

class WebBoard;
class WebPeer;

class WebWindow : public FormPeer {
 public:
  // The main window fills the page's window; another form is a dialog over it.
  explicit WebWindow(TForm& form, bool dialog = false);
  ~WebWindow() override;
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  void CloseWindow() override;
  bool Closed() const { return closed_; }
  // One event of the page's queue, as web_page.js writes it: fields separated by tabs.
  void Handle(const std::vector<std::string>& event);

 private:
  TForm& form_;
  int id_;  // the window's own element
  bool closed_ = false;
  std::vector<std::unique_ptr<WebPeer>> peers_;
  std::map<int, WebPeer*> byId_;
  std::vector<std::unique_ptr<WebBoard>> boards_;
};

// Takes the page's events one at a time until the window closes (or, for a modal form, until it
// has a result): each goes to the window that is in front.
void RunWebEvents(WebWindow& window, const std::function<bool()>& done);
