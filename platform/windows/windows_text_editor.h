#pragma once
#include "platform/services.h"

// "Notepad.exe" with the file, started and waited for.
class WindowsTextEditor : public TextEditor {
 public:
  explicit WindowsTextEditor(Processes& processes) : processes_(processes) {}
  void ShowAndWait(const std::string& file) override;

 private:
  Processes& processes_;
};
