// The full spreadsheet export through the in-process server: a 17 x 35 result table, 595 cells,
// 4760 automation calls, and the .xlsx written.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/unit1.h"
#include "platform/linux/linux_automation.h"
#include "platform/linux/linux_processes.h"

namespace {
namespace fs = std::filesystem;

class ManualLoop : public EventLoop {
 public:
  void Post(std::function<void()> task) override { tasks.push_back(std::move(task)); }
  std::deque<std::function<void()>> tasks;
};

// A desktop whose default .xlsx application is true(1): the figure includes starting it.
void PrepareDesktop() {
  static const fs::path root =
      fs::temp_directory_path() / ("riegenlos-bench-" + std::to_string(getpid()));
  if (fs::exists(root)) return;
  fs::create_directories(root / "data/applications");
  fs::create_directories(root / "config");
  fs::create_directories(root / "tmp");
  std::ofstream(root / "data/applications/calc.desktop")
      << "[Desktop Entry]\nType=Application\nName=Calc\nExec=true %U\n"
      << "MimeType=" << kXlsxType << ";\n";
  std::ofstream(root / "config/mimeapps.list") << "[Default Applications]\n"
                                               << kXlsxType << "=calc.desktop\n";
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_DATA_DIRS", (root / "none").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("TMPDIR", (root / "tmp").c_str(), 1);
  std::atexit([] { fs::remove_all(root); });
}

// With show true: the calls, the .xlsx written and the application started; else the calls alone.
void ExportFullResultTable(benchmark::State& state, bool show) {
  PrepareDesktop();
  LinuxProcesses processes;
  ManualLoop loop;
  LinuxAutomation server(processes, loop);
  TForm1 form({.automation = &server});
  for (int col = 1; col < 35; ++col)
    for (int row = 0; row < 17; ++row)
      form.StringGrid2.SetCell(col, row, "Schüler " + std::to_string(col * 17 + row));
  for (auto _ : state) {
    form.Button7.Click();
    while (show && !loop.tasks.empty()) {
      loop.tasks.front()();
      loop.tasks.pop_front();
    }
    loop.tasks.clear();
  }
  ExcelApplication = OleVariant();
}
BENCHMARK_CAPTURE(ExportFullResultTable, CallsXlsxAndStart, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportFullResultTable, CallsOnly, false)->Unit(benchmark::kMillisecond);
}  // namespace
