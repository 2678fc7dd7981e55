#pragma once
// The main window's design: every control's place, look and start state, the menu and the timer.
// This is the one place these values live; the window and the toolkit both read them from here.
#include <string_view>
#include <vector>

#include "class_list/class_list.h"
#include "platform/design.h"

struct FileDialogDesign {
  std::string_view name;
  std::string_view filter;
  std::string_view initialDir;
  bool overwritePrompt;
};

struct WindowDesign {
  FormDesign form;
  int timerInterval;
  bool timerEnabled;
};

// The four panels' colour: the class list's frame shows it while the list is saved.
constexpr TColor kPanelColour = kSavedColour;

extern const WindowDesign kWindowDesign;
extern const std::vector<ControlDesign> kControlDesigns;  // parents before their children
extern const std::vector<MenuItemDesign> kMenuDesigns;    // in menu order
extern const std::vector<FileDialogDesign> kFileDialogDesigns;
