// A stand-in for a program the services start (the text editor, a shell verb's command): it
// writes what it was started with to the file RIEGENLOS_STAND_IN_RECORD names (the raw command
// line, the current folder, then one argument per line, UTF-8), signals the event
// RIEGENLOS_STAND_IN_STARTED names, and, when RIEGENLOS_STAND_IN_HOLD names an event, ends only
// once that event is set. Its exit code is 7.
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/system.h"
#include "platform/windows/wide.h"

namespace {
HANDLE OpenNamedEvent(const wchar_t* setting) {
  const wchar_t* name = _wgetenv(setting);
  return name ? OpenEventW(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, name) : nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  if (const wchar_t* record = _wgetenv(L"RIEGENLOS_STAND_IN_RECORD")) {
    std::ofstream out(std::filesystem::path(record), std::ios::binary | std::ios::app);
    out << Utf8(std::wstring(GetCommandLineW())) << '\n'
        << Utf8FromPath(std::filesystem::current_path()) << '\n';
    for (const std::string& argument : ProgramArguments(argc, argv)) out << argument << '\n';
  }
  if (HANDLE started = OpenNamedEvent(L"RIEGENLOS_STAND_IN_STARTED")) SetEvent(started);
  // A minute at most: a test that never lets go must not leave a process behind for ever.
  if (HANDLE hold = OpenNamedEvent(L"RIEGENLOS_STAND_IN_HOLD")) WaitForSingleObject(hold, 60000);
  return 7;
}
