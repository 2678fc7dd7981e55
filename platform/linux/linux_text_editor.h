#pragma once
// The text editor on a freedesktop.org desktop: the RIEGENLOS_EDITOR setting (a program and its
// arguments, split on blanks), else the desktop's default application for text/plain as GIO
// finds it, else xdg-open. Started directly and waited for.
#include <string>
#include <vector>

#include "platform/services.h"

class LinuxTextEditor : public TextEditor {
 public:
  explicit LinuxTextEditor(Processes& processes) : processes_(processes) {}
  void ShowAndWait(const std::string& file) override;

  // The program and its arguments that show the file.
  static std::vector<std::string> Command(const std::string& file);

 private:
  Processes& processes_;
};
