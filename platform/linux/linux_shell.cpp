#include "platform/linux/linux_shell.h"

void LinuxShell::OpenWebAddress(const std::string& address) {
  processes_.StartDetached("xdg-open", {address});
}

// The default printer, as lp knows it (the PRINTER or LPDEST setting, else CUPS's default).
void LinuxShell::PrintFile(const std::string& file) {
  processes_.StartDetached("lp", {file});
}
