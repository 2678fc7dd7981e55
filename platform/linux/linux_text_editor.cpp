#include "platform/linux/linux_text_editor.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

template <class T>
struct GDeleter {
  void operator()(T* p) const { g_object_unref(p); }
};

std::string Owned(char* text) {
  std::string copy = text ? text : "";
  g_free(text);
  return copy;
}

// Expands the field codes of one argument of a desktop entry's Exec line. A code the entry may
// not use is dropped, as the desktop entry rules ask.
std::vector<std::string> ExpandFieldCodes(const std::string& argument, GDesktopAppInfo* app,
                                          const std::string& file) {
  if (argument == "%i") {
    const std::string icon = Owned(g_desktop_app_info_get_string(app, "Icon"));
    return icon.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--icon", icon};
  }
  std::string expanded;
  bool onlyCodes = true;
  for (size_t i = 0; i < argument.size(); ++i) {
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
        expanded += Owned(g_filename_to_uri(
            Owned(g_canonicalize_filename(file.c_str(), nullptr)).c_str(), nullptr, nullptr));
        break;
      case 'c':
        expanded += g_app_info_get_name(G_APP_INFO(app));
        break;
      case 'k':
        if (const char* path = g_desktop_app_info_get_filename(app)) expanded += path;
        break;
      case '%':
        expanded += '%';
        onlyCodes = false;
        break;
      default:
        break;
    }
  }
  if (expanded.empty() && onlyCodes) return {};
  return {expanded};
}

// The default application for text/plain, its Exec line split and expanded for the file; empty
// when the desktop has none.
std::vector<std::string> DefaultApplication(const std::string& file) {
  std::unique_ptr<GAppInfo, GDeleter<GAppInfo>> found(
      g_app_info_get_default_for_type("text/plain", FALSE));
  auto* app = G_IS_DESKTOP_APP_INFO(found.get()) ? G_DESKTOP_APP_INFO(found.get()) : nullptr;
  const char* exec = app ? g_app_info_get_commandline(found.get()) : nullptr;
  gchar** words = nullptr;
  if (!exec || !g_shell_parse_argv(exec, nullptr, &words, nullptr)) return {};
  std::vector<std::string> command;
  // An editor that runs in a terminal gets one.
  if (g_desktop_app_info_get_boolean(app, "Terminal")) command = {"x-terminal-emulator", "-e"};
  for (gchar** word = words; *word; ++word)
    for (std::string& argument : ExpandFieldCodes(*word, app, file))
      command.push_back(std::move(argument));
  g_strfreev(words);
  return command;
}

}  // namespace

std::vector<std::string> LinuxTextEditor::Command(const std::string& file) {
  const char* setting = std::getenv("RIEGENLOS_EDITOR");
  if (setting && *setting) {
    std::vector<std::string> command;
    std::istringstream words(setting);
    for (std::string word; words >> word;) command.push_back(word);
    if (!command.empty()) {
      command.push_back(file);
      return command;
    }
  }
  std::vector<std::string> command = DefaultApplication(file);
  if (command.empty()) command = {"xdg-open", file};
  return command;
}

void LinuxTextEditor::ShowAndWait(const std::string& file) {
  const std::vector<std::string> command = Command(file);
  processes_.RunAndWait(command.front(), {command.begin() + 1, command.end()});
}
