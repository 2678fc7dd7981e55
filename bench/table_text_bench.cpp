// Speed of the class list files at sizes far beyond a class: a file of a million lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "class_list/table_text.h"

namespace {
std::string MillionLineFile() {
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("riegenlos-bench-" + std::to_string(getpid())))
            .string();
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 1'000'000; ++i) out << i << ",\"Name " << i << "\"\r\n";
    std::atexit([] { std::filesystem::remove(path); });
    return file;
  }();
  return path;
}

void BM_LoadMillionLines(benchmark::State& state) {
  const std::string path = MillionLineFile();
  for (auto _ : state) {
    TStringGrid grid("G");
    LoadTableText(grid, path);
    benchmark::DoNotOptimize(grid.RowCount());
  }
}
BENCHMARK(BM_LoadMillionLines)->Unit(benchmark::kMillisecond);

void BM_SaveMillionRows(benchmark::State& state) {
  TStringGrid grid("G");
  LoadTableText(grid, MillionLineFile());
  const std::string path = MillionLineFile() + ".out";
  for (auto _ : state) SaveTableText(grid, path);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveMillionRows)->Unit(benchmark::kMillisecond);

void BM_SplitClassListLine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SplitTableLine("17,\"Anna-Lena M\xC3\xBCller\""));
}
BENCHMARK(BM_SplitClassListLine);
}  // namespace

BENCHMARK_MAIN();
