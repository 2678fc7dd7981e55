/*
 * One process-wide object stands between the toolkit and the program's handlers, boxes and waits.
 * Deliver hands what a handler throws to ShowException, and the modal boxes and the blocking wait
 * run through RunModal, which clears stale input and key state behind them. RunBlocking sets
 * waiting_ for its duration; meanwhile Deliver drops events, while DeliverPosted queues tasks to
 * run afterwards.
 */
#include "platform/application.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/form.h"

TApplication& Application() {
  static TApplication application;
  return application;
}

std::string FormatErrorReport(const std::string& message) {
  // The full stop is added only where it is missing: "Disk full" becomes "Disk full.", while "Disk
  // full." and an empty message stay unchanged.
  const std::string stop = !message.empty() && message.back() != '.' ? "." : "";
  return message + stop + "\r\n\r\nPress OK to ignore and risk data corruption.\r\n" +
         "Press Cancel to kill the program.";
}

void TApplication::Deliver(const std::function<void()>& handler) {
  if (waiting_) return;
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(e.what());
  }
}

void TApplication::ShowException(const std::string& message) {
  const std::string text = FormatErrorReport(message);
  if (!peer_) {
    std::fprintf(stderr, "%s: %s\n", title_.c_str(), text.c_str());
    return;
  }
  ApplicationPeer::Answer answer{};
  RunModal([&] { answer = peer_->ShowErrorReport(title_, text); });
  if (answer == ApplicationPeer::Answer::Cancel) {
    // _Exit runs no destructors or atexit handlers and need not flush open streams, so buffered
    // output is written out first.
    std::fflush(nullptr);
    std::_Exit(0);
  }
}

void TApplication::ShowMessage(const std::string& text) {
  if (peer_)
    RunModal([&] { peer_->ShowMessage(title_, text); });
  else
    std::printf("%s\n", text.c_str());
}

bool TApplication::ExecuteFileDialog(TFileDialog& dialog) {
  bool chosen = false;
  if (peer_) RunModal([&] { chosen = peer_->ExecuteFileDialog(dialog); });
  return chosen;
}

void TApplication::ShowModal(TForm& form) {
  if (peer_) RunModal([&] { peer_->ShowModal(form); });
}

void TApplication::RunModal(const std::function<void()>& call) {
  // Also when the call fails: it may have blocked for a while before.
  struct DiscardAfterwards {
    TApplication& application;
    ~DiscardAfterwards() {
      if (application.peer_) application.peer_->DiscardInput();
      application.keysDown_.clear();  // the releases of keys held meanwhile are gone too
      if (application.mainForm_) application.mainForm_->FocusHome();
    }
  } discard{*this};
  call();
}

void TApplication::RunBlocking(const std::function<void()>& call) {
  struct Waiting {
    bool& flag;
    explicit Waiting(bool& f) : flag(f) { flag = true; }
    ~Waiting() { flag = false; }
  };
  // The tasks posted meanwhile run once the wait is over, also after a call that failed.
  const auto runPosted = [this] {
    std::vector<std::function<void()>> posted;
    // Emptying the queue before the loop lets a task enter RunBlocking itself: what is posted then
    // goes into a fresh queue and cannot invalidate this iteration.
    posted.swap(posted_);
    for (const auto& task : posted) Deliver(task);
  };
  try {
    // The guard's scope ends before either runPosted call. With waiting_ still set, Deliver would
    // drop the queued tasks.
    const Waiting waiting(waiting_);
    RunModal(call);
  } catch (...) {
    runPosted();
    throw;
  }
  runPosted();
}

void TApplication::KeepAlive() {
  if (waiting_ && peer_) peer_->KeepAlive();
}

std::string TApplication::ClipboardText() {
  return peer_ ? peer_->ClipboardText() : std::string();
}

void TApplication::SetClipboard(const ClipboardContent& content) {
  if (peer_) peer_->SetClipboard(content);
}

void TApplication::DeliverPosted(const std::function<void()>& task) {
  if (waiting_)
    posted_.push_back(task);
  else
    Deliver(task);
}

void TApplication::SetKeyDown(int key, bool down) {
  if (down)
    keysDown_.insert(key);
  else
    keysDown_.erase(key);
}
