/*
 * Picks the command that opens a file for editing, from three sources in falling order, and waits
 * until it ends.
 */
#include "platform/linux/linux_text_editor.h"

#include <cstdlib>
#include <sstream>

#include "platform/linux/desktop_apps.h"

std::vector<std::string> LinuxTextEditor::Command(const std::string& file) {
  const char* setting = std::getenv("RIEGENLOS_EDITOR");
  if (setting && *setting) {
    std::vector<std::string> command;
    std::istringstream words(setting);
    for (std::string word; words >> word;) command.push_back(word);
    // A setting of blanks alone gives no words and falls through to the desktop's default.
    if (!command.empty()) {
      command.push_back(file);
      return command;
    }
  }
  std::vector<std::string> command = DefaultApplicationCommand("text/plain", file);
  if (command.empty()) command = {"xdg-open", file};
  return command;
}

void LinuxTextEditor::ShowAndWait(const std::string& file) {
  const std::vector<std::string> command = Command(file);
  // Command never returns an empty list, so front() is valid here.
  processes_.RunAndWait(command.front(), {command.begin() + 1, command.end()});
}
