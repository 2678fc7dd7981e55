/*
 * Starts other programs from an argument list, either let go at once through Qt or spawned and
 * polled until they end. A failed start is reported only on the waiting path, as EExecError; the
 * detached path drops Qt's result.
 */
#include "platform/linux/linux_processes.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/application.h"
#include "platform/errors.h"

extern char** environ;

void LinuxProcesses::StartDetached(const std::string& program,
                                   const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  QProcess::startDetached(QString::fromStdString(program), list);
}

// posix_spawnp tells why a program could not start (errno), which the error report shows.
int LinuxProcesses::RunAndWait(const std::string& program,
                               const std::vector<std::string>& arguments) {
  std::vector<std::string> strings = {program};
  strings.insert(strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into strings, which must not grow or change before the spawn.
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) throw EExecError(FormatCommandLine(program, arguments), error);
  // Short waits, between which the window stays painted and answers the desktop.
  int status = 0;
  for (;;) {
    // WNOHANG returns 0 while the child still runs, which keeps the loop going; an interrupted
    // call is simply repeated.
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child || (ended < 0 && errno != EINTR)) break;
    Application().KeepAlive();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A child that exits with 3 gives 3; one ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
