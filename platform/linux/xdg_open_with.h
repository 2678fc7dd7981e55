#pragma once
// The open-with entry on a freedesktop.org desktop: a desktop entry that starts the program with
// the file, and a MIME type for *.liste, both in the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share). Files are written only when they differ from what is there.
#include <string>

#include "platform/services.h"

class XdgOpenWith : public OpenWithRegistration {
 public:
  explicit XdgOpenWith(std::string executable) : executable_(std::move(executable)) {}
  void Register() override;

  // The text of the desktop entry for an executable path.
  static std::string DesktopEntry(const std::string& executable);
  static const char* const kMimeType;

 private:
  std::string executable_;
};
