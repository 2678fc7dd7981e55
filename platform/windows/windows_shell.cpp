/*
 * Hands web addresses and files to the shell, which picks the program registered for the verb
 * "open" or "print".
 */
#include "platform/windows/windows_shell.h"

#include <windows.h>
// After <windows.h>, which it needs:
#include <shellapi.h>

#include "platform/windows/wide.h"

namespace {
void RunVerb(const wchar_t* verb, const std::string& target) {
  // The converted text lives until the call returns.
  ShellExecuteW(GetActiveWindow(), verb, Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
}  // namespace

void WindowsShell::OpenWebAddress(const std::string& address) {
  RunVerb(L"open", address);
}

void WindowsShell::PrintFile(const std::string& file) {
  RunVerb(L"print", file);
}
