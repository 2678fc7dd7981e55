#include "platform/linux/linux_shell.h"

#include <QProcess>
#include <QString>

void LinuxShell::OpenWebAddress(const std::string& address) {
  QProcess::startDetached("xdg-open", {QString::fromStdString(address)});
}
