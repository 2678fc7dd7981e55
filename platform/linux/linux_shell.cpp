#include "platform/linux/linux_shell.h"

void LinuxShell::OpenWebAddress(const std::string& address) {
  processes_.StartDetached("xdg-open", {address});
}
