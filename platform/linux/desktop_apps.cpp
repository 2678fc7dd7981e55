/*
 * Turns the desktop's default application for a MIME type into an argument list that can be
 * started without a shell. GIO, opened on demand, supplies the desktop entry; its Exec line is
 * split into words first, and the field codes in each word are expanded afterwards. GIO and
 * GObject functions go through the GIO macro, which raises if a symbol cannot be found, while
 * GLib's own are called directly.
 */
#include "platform/linux/desktop_apps.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

#include "platform/linux/lazy_library.h"

namespace {

LazyLibrary& Gio() {
  static LazyLibrary gio({"libgio-2.0.so.0"},
                         "Die Bibliothek GIO fehlt (Paket libglib2.0-0): Riegenlos findet die "
                         "Standardprogramme des Desktops nicht.");
  return gio;
}
#define GIO(name) LAZY_FUNCTION(Gio(), name)

// Takes over a string that GLib allocated and frees it; null becomes an empty string.
std::string Owned(char* text) {
  std::string copy = text ? text : "";
  g_free(text);
  return copy;
}

// Expands the field codes of one argument of a desktop entry's Exec line. A code the entry may
// not use is dropped, as the desktop entry rules ask.
std::vector<std::string> ExpandFieldCodes(const std::string& argument, GDesktopAppInfo* app,
                                          const std::string& file) {
  // Only a word that is exactly "%i" can become two arguments; inside a longer word the code is
  // dropped.
  if (argument == "%i") {
    const std::string icon = Owned(GIO(g_desktop_app_info_get_string)(app, "Icon"));
    return icon.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--icon", icon};
  }
  std::string expanded;
  bool onlyCodes = true;
  for (size_t i = 0; i < argument.size(); ++i) {
    // A lone '%' at the end of the word has no code after it and stays as text.
    if (argument[i] != '%' || i + 1 == argument.size()) {
      expanded += argument[i];
      onlyCodes = false;
      continue;
    }
    switch (argument[++i]) {
      case 'f':
      case 'F':
        expanded += file;
        break;
      case 'u':
      case 'U':
        // A file URI needs an absolute path, so a relative name is first resolved against the
        // current directory.
        expanded += Owned(g_filename_to_uri(
            Owned(g_canonicalize_filename(file.c_str(), nullptr)).c_str(), nullptr, nullptr));
        break;
      case 'c':
        expanded += GIO(g_app_info_get_name)(reinterpret_cast<GAppInfo*>(app));
        break;
      case 'k':
        if (const char* path = GIO(g_desktop_app_info_get_filename)(app)) expanded += path;
        break;
      case '%':
        expanded += '%';
        onlyCodes = false;
        break;
      default:
        break;
    }
  }
  // A word that expands to nothing is left out instead of being passed as an empty argument.
  if (expanded.empty() && onlyCodes) return {};
  return {expanded};
}

}  // namespace

std::vector<std::string> DefaultApplicationCommand(const std::string& mimeType,
                                                   const std::string& file) {
  if (!Gio().Available()) return {};
  // Looked up before anything needs freeing: a function missing later raises, never a deleter.
  const auto unref = GIO(g_object_unref);
  std::unique_ptr<GAppInfo, decltype(unref)> found(
      GIO(g_app_info_get_default_for_type)(mimeType.c_str(), FALSE), unref);
  const bool desktopEntry =
      found && GIO(g_type_check_instance_is_a)(reinterpret_cast<GTypeInstance*>(found.get()),
                                               GIO(g_desktop_app_info_get_type)());
  auto* app = desktopEntry ? reinterpret_cast<GDesktopAppInfo*>(found.get()) : nullptr;
  // The string belongs to the application object, so it must not be freed here.
  const char* exec = app ? GIO(g_app_info_get_commandline)(found.get()) : nullptr;
  gchar** parsed = nullptr;
  if (!exec || !g_shell_parse_argv(exec, nullptr, &parsed, nullptr)) return {};
  const std::unique_ptr<gchar*, decltype(&g_strfreev)> words(parsed, g_strfreev);
  std::vector<std::string> command;
  // An application that runs in a terminal gets one.
  if (GIO(g_desktop_app_info_get_boolean)(app, "Terminal")) command = {"x-terminal-emulator", "-e"};
  // Expanding after the split keeps a path with spaces in one argument: "viewer %f" with "/tmp/a
  // b.xlsx" gives "viewer" and "/tmp/a b.xlsx".
  for (gchar** word = words.get(); *word; ++word)
    for (std::string& argument : ExpandFieldCodes(*word, app, file))
      command.push_back(std::move(argument));
  return command;
}
