// Riegenlos: splits a class into random groups.
#include <QApplication>
#include <QDir>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/unit1.h"
#include "platform/application.h"
#include "platform/linux/linux_services.h"
#include "platform/linux/linux_user_folders.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_window.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  CommandLine line = SplitCommandLine(ProgramArguments(argc, argv));
  // These pointers lead into argv[0] and the strings of line, so line must stay alive and
  // unchanged as long as qapp, which refers to the count and the array instead of copying them.
  std::vector<char*> toolkitArgv = {argv[0]};
  for (std::string& argument : line.toolkit) toolkitArgv.push_back(argument.data());
  int toolkitArgc = static_cast<int>(toolkitArgv.size());
  // The terminator is added after the count is taken, so toolkitArgc leaves it out, as argc does.
  toolkitArgv.push_back(nullptr);
  QApplication qapp(toolkitArgc, toolkitArgv.data());  // takes its own options out
  // What the toolkit left (a missing file, say) comes first, then the program's own.
  std::vector<std::string> arguments(toolkitArgv.begin() + 1, toolkitArgv.begin() + toolkitArgc);
  arguments.insert(arguments.end(), line.program.begin(), line.program.end());
  std::error_code error;
  // With an error code, a working folder that can't be read gives an empty path instead of an
  // exception.
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (const auto folder =
          WorkingFolder(InstalledProgram(ProgramFolder()), current, QDir::homePath().toStdString(),
                        LinuxUserFolders().Documents()))
    WorkIn(*folder, arguments);
  Application().SetTitle("Riegenlos");
  // Set before the form is built, because its constructor loads the first argument.
  Application().SetArguments(arguments);
  QtApplicationPeer toolkit;
  QtEventLoop loop;
  LinuxServices services(loop);
  TForm1 form(services.Services());
  QtWindow window(form);
  window.show();
  return qapp.exec();
}
