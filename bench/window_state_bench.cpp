// What keeping the window costs each typed cell: the cell's step, the snapshot of both tables and
// the file replaced and flushed, for a class of 34 and for a list of 900,000 rows (about as large
// as the history holds); beside it, the floor of writing and flushing the same bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/unit1.h"
#include "app/window_state.h"
#include "platform/system.h"

namespace {
namespace fs = std::filesystem;

struct BenchFolder : UserFolders {
  BenchFolder() { fs::create_directories(folder); }
  ~BenchFolder() override { fs::remove_all(folder); }
  std::string Documents() override { return folder; }
  std::string State() override { return folder; }
  std::string folder = (fs::temp_directory_path() / "riegenlos-bench-state/").string();
};

void Fill(TForm1& form, int rows) {
  form.StringGrid1.SetRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    form.StringGrid1.SetCell(0, row, std::to_string(row + 1));
    form.StringGrid1.SetCell(1, row, "Lernende " + std::to_string(row));
  }
}

void BM_TypedCellKept(benchmark::State& state) {
  BenchFolder folders;
  TForm1 form({.folders = &folders});
  Fill(form, static_cast<int>(state.range(0)));
  int typed = 0;
  for (auto _ : state) form.StringGrid1.UserEditCell(1, 0, ++typed % 2 ? "Anna" : "Ben");
  state.counters["file_bytes"] =
      static_cast<double>(fs::file_size(folders.folder + kWindowStateFile));
}
BENCHMARK(BM_TypedCellKept)->ArgName("rows")->Arg(34)->Arg(900'000)->Unit(benchmark::kMillisecond);

void BM_KeptFileFloor(benchmark::State& state) {
  BenchFolder folders;
  TForm1 form({.folders = &folders});
  Fill(form, static_cast<int>(state.range(0)));
  const std::string bytes =
      FormatWindowState(form.Snapshot(History::kClassList | History::kResult));
  for (auto _ : state) {
    FileReplacement file(folders.folder + "floor", FileReplacement::Links::kReplace);
    file.Write(bytes);
    file.Commit();
  }
}
BENCHMARK(BM_KeptFileFloor)->ArgName("rows")->Arg(34)->Arg(900'000)->Unit(benchmark::kMillisecond);
}  // namespace
