#pragma once
// A window's design as data: every control's place, look and start state, and the menu. A form
// builds itself from its design table (TForm::LoadDesign); the toolkits read what it set.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/components.h"
#include "platform/form.h"
#include "platform/string_grid.h"

struct FormDesign {
  std::string_view caption{};
  int clientWidth = 0, clientHeight = 0;
  TColor color = 0;
};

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
  int rows = 0, cols = 0;             // tables
  int defaultColWidth = 0;            // tables
  std::vector<int> colWidths{};       // tables
  TGridOptions options = 0;           // tables
  bool checkBoxes = false;            // list boxes
  TModalResult modalResult = mrNone;  // buttons
  bool isDefault = false;             // buttons
};

struct MenuItemDesign {
  std::string_view name{};
  std::string_view parent{};  // empty: a menu of the menu bar
  std::string_view caption{};
};

// The component a design entry names, of the kind the entry needs. A name the window lacks is a
// fault of the program, not of the teacher's input.
template <class T>
T& Designed(const TForm& form, std::string_view name) {
  auto* component = dynamic_cast<T*>(form.FindComponent(name));
  if (!component)
    throw std::logic_error("The window design names \"" + std::string(name) +
                           "\", which the window lacks or holds as another kind of component");
  return *component;
}
