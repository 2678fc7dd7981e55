#pragma once
// Stand-ins for time and child processes: they record what the program asks of them, and neither
// wait nor start anything.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

class RecordingClock : public Clock {
 public:
  uint32_t TickCount() override { return tick; }
  // Passes the time at once; onSleep sees the program's state in the middle of the pause.
  void Sleep(uint32_t ms) override {
    sleeps.push_back(ms);
    if (onSleep) onSleep();
    tick += ms;
  }

  uint32_t tick = 0;
  std::vector<uint32_t> sleeps;
  std::function<void()> onSleep;
};

class RecordingProcesses : public Processes {
 public:
  struct Start {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const Start&) const = default;
  };
  void StartDetached(const std::string& program,
                     const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments});
  }
  // Records the run; onRun sees the program's state while it "runs".
  int RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override {
    ran.push_back({program, arguments});
    if (onRun) onRun();
    return 0;
  }
  std::vector<Start> started, ran;
  std::function<void()> onRun;
};

class RecordingShell : public Shell {
 public:
  void OpenWebAddress(const std::string& address) override { opened.push_back(address); }
  void PrintFile(const std::string& file) override {
    printed.push_back(file);
    if (onPrint) onPrint();
  }
  std::vector<std::string> opened, printed;
  std::function<void()> onPrint;
};

class RecordingEditor : public TextEditor {
 public:
  void ShowAndWait(const std::string& file) override {
    shown.push_back(file);
    if (onShow) onShow();
  }
  std::vector<std::string> shown;
  std::function<void()> onShow;
};
