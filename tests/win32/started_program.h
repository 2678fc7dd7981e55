#pragma once
// A program the test starts, ready for input once constructed, and its end.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

class StartedProgram {
 public:
  // Starts the command line and waits until the program waits for input (its first window or
  // box is up); a program that cannot start fails the test.
  explicit StartedProgram(std::wstring line) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process_);
    EXPECT_TRUE(started_) << "cannot start: error " << GetLastError();
    if (started_) {
      EXPECT_EQ(WaitForInputIdle(process_.hProcess, 60000), 0u);
    }
  }
  ~StartedProgram() {
    if (!started_) return;
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  DWORD MainThread() const { return process_.dwThreadId; }
  // Ends it at once, as a crash or a power cut would: nothing of it runs any more.
  void Kill() {
    if (!started_) return;
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 30000);
  }
  // Waits for the end; 99 when it does not end within half a minute.
  DWORD ExitCode() {
    DWORD code = 99;
    if (started_ && WaitForSingleObject(process_.hProcess, 30000) == WAIT_OBJECT_0)
      GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION process_ = {};
};
