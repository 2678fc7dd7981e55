#pragma once
// The main window's design: every control's place, look and start state, the menu and the timer.
// This is the one place these values live; the window and the toolkit both read them from here.
#include <string_view>
#include <utility>
#include <vector>

#include "class_list/class_list.h"
#include "platform/components.h"
#include "platform/string_grid.h"

struct ControlDesign {
  std::string_view name{};
  std::string_view parent{};  // empty: the window's client area
  TRect bounds{};
  std::string_view caption{};
  TFont font{};
  std::string_view hint{};
  bool showHint = false;
  std::string_view accessibleName{};  // for a screen reader; empty: the caption
  std::string_view accessibleDescription{};
  int tabOrder = -1;
  bool visible = true;
  bool enabled = true;
  bool rightToLeft = false;
  TColor color = 0;  // panels
  // Per kind of control.
  bool checked = false;        // radio buttons
  std::string_view text{};     // edit fields
  std::string_view picture{};  // images: the picture resource shown at start
  bool proportional = false;   // images
  // Images: the screen reader's name for each picture; a picture without one is decoration.
  std::vector<std::pair<std::string_view, std::string_view>> pictureNames{};
  int rows = 0, cols = 0;        // tables
  int defaultColWidth = 0;       // tables
  std::vector<int> colWidths{};  // tables
  TGridOptions options = 0;      // tables
};

struct MenuItemDesign {
  std::string_view name{};
  std::string_view parent{};  // empty: a menu of the menu bar
  std::string_view caption{};
};

struct FileDialogDesign {
  std::string_view name;
  std::string_view filter;
  std::string_view initialDir;
  bool overwritePrompt;
};

struct WindowDesign {
  std::string_view caption{};
  int clientWidth, clientHeight;
  TColor color;
  int timerInterval;
  bool timerEnabled;
};

// The four panels' colour: the class list's frame shows it while the list is saved.
constexpr TColor kPanelColour = kSavedColour;

extern const WindowDesign kWindowDesign;
extern const std::vector<ControlDesign> kControlDesigns;  // parents before their children
extern const std::vector<MenuItemDesign> kMenuDesigns;    // in menu order
extern const std::vector<FileDialogDesign> kFileDialogDesigns;
