#include "platform/linux/linux_processes.h"

#include <QProcess>
#include <QString>
#include <QStringList>

void LinuxProcesses::StartDetached(const std::string& program,
                                   const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  QProcess::startDetached(QString::fromStdString(program), list);
}
