#pragma once
// The open-with entry on a freedesktop.org desktop: a desktop entry that starts the program with
// the file (riegenlos-local.desktop, an id of its own beside the package's riegenlos.desktop), and
// a MIME type for *.liste, both in the user's data folder ($XDG_DATA_HOME when absolute, else
// ~/.local/share). The entry is written where none stands or where the entry of ours names a
// program that is gone; an entry is ours only by the mark line the program writes, so a teacher's
// own or edited entry stays. Files are replaced by a new one renamed over the name (a link there
// is replaced, never written through) and read only when regular and small; after a change the
// desktop's cache tools refresh their caches, where they are installed. An installed program
// whose package brought the entry (<prefix>/share/applications/riegenlos.desktop beside
// <prefix>/bin) writes nothing of its own.
#include <optional>
#include <string>

#include "platform/services.h"

class LinuxOpenWith : public OpenWithRegistration {
 public:
  LinuxOpenWith(std::string executable, Processes& processes)
      : executable_(std::move(executable)), processes_(processes) {}
  void Register() override;

  // The text of the desktop entry for an executable path.
  static std::string DesktopEntry(const std::string& executable);
  // The executable of an entry as DesktopEntry writes it; nothing for any other text.
  static std::optional<std::string> EntryProgram(const std::string& entry);
  // The per-user entry's file name in the applications folder.
  static const char* const kEntryFile;

 private:
  // Runs a cache tool on a folder, ended by coreutils' timeout when it still runs after
  // kCacheToolSeconds: a FIFO planted in the folder blocked it for good.
  static constexpr int kCacheToolSeconds = 10;
  void RefreshCache(const std::string& tool, const std::string& folder);

  std::string executable_;
  Processes& processes_;
};
