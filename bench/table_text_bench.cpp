// The class list files at sizes far beyond a class, each beside its floor measured in the same
// run: reading or writing the same bytes without the format.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "class_list/pasted_text.h"
#include "class_list/table_text.h"

namespace {
namespace fs = std::filesystem;

// A class list of about 50 MB: numbers and names, every third name with a blank (so quoted), some
// with umlauts.
const std::string& ListFile() {
  static const std::string path = [] {
    const std::string file =
        (fs::temp_directory_path() / ("riegenlos-bench-" + std::to_string(getpid()) + ".liste"))
            .string();
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; out.tellp() < 50'000'000; ++i) {
      out << i << ',';
      if (i % 3 == 0)
        out << "\"Anna-Lena M\xC3\xBCller " << i << "\"\r\n";
      else
        out << "J\xC3\xB6rg" << i << "\r\n";
    }
    std::atexit([] {
      fs::remove(path);
      fs::remove(path + ".out");
    });
    return file;
  }();
  return path;
}

std::string ReadWhole(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  std::string bytes(fs::file_size(path), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  close(fd);
  return bytes;
}

void WriteWhole(const std::string& path, const std::string& bytes, bool sync) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  if (sync) fsync(fd);
  close(fd);
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(ListFile())));
}

// The floor of a load: the file's bytes into memory.
void BM_ReadFloor(benchmark::State& state) {
  ListFile();  // made before the clock runs
  for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(ListFile()).size());
  SetBytes(state);
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);

long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The peak memory of one load, beyond what the process held before, as a multiple of the file
// size; measured in a child so that earlier runs do not count.
double LoadPeakPerFileByte() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return 0;
  const pid_t child = fork();
  if (child == 0) {
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts anew here
    const long before = PeakKilobytes();
    TStringGrid grid("G");
    LoadTableText(grid, ListFile());
    const double ratio = (PeakKilobytes() - before) * 1024.0 / fs::file_size(ListFile());
    (void)!write(pipeFds[1], &ratio, sizeof ratio);
    _exit(0);
  }
  double ratio = 0;
  (void)!read(pipeFds[0], &ratio, sizeof ratio);
  waitpid(child, nullptr, 0);
  close(pipeFds[0]);
  close(pipeFds[1]);
  return ratio;
}

void BM_LoadTableText(benchmark::State& state) {
  ListFile();
  for (auto _ : state) {
    auto grid = std::make_unique<TStringGrid>("G");
    LoadTableText(*grid, ListFile());
    benchmark::DoNotOptimize(grid->RowCount());
    state.PauseTiming();  // freeing the table is no part of loading it
    grid.reset();
    state.ResumeTiming();
  }
  SetBytes(state);
  state.counters["peak_per_file_byte"] = LoadPeakPerFileByte();
}
BENCHMARK(BM_LoadTableText)->Unit(benchmark::kMillisecond);

// The floors of a save: the same bytes written, and written and flushed to the disk as a save
// does before it replaces the old file.
void BM_WriteFloor(benchmark::State& state) {
  const std::string bytes = ReadWhole(ListFile());
  for (auto _ : state) WriteWhole(ListFile() + ".out", bytes, state.range(0) != 0);
  SetBytes(state);
}
BENCHMARK(BM_WriteFloor)->ArgName("fsync")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveTableText(benchmark::State& state) {
  TStringGrid grid("G");
  LoadTableText(grid, ListFile());
  for (auto _ : state) SaveTableText(grid, ListFile() + ".out");
  SetBytes(state);
}
BENCHMARK(BM_SaveTableText)->Unit(benchmark::kMillisecond);

void BM_SplitClassListLine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SplitTableLine("17,\"Anna-Lena M\xC3\xBCller\""));
}
BENCHMARK(BM_SplitClassListLine);

// One line of 20,000 quoted fields (a result table's captions are quoted): the reader finds where
// a line ends once per line, not once per quoted field (9.3 s when it did, 1.9 ms since).
void BM_ParseWideQuotedLine(benchmark::State& state) {
  std::string line;
  for (int field = 0; field < 20'000; ++field) line += field ? ",\"Gruppe 1: \"" : "\"Gruppe 1: \"";
  line += "\r\n";
  for (auto _ : state) {
    TStringGrid grid("Wide");
    ParseTableText(grid, line, "bench");
    benchmark::DoNotOptimize(grid.ColCount());
  }
}
BENCHMARK(BM_ParseWideQuotedLine)->Unit(benchmark::kMillisecond);

// A pasted spreadsheet export of 5.6 MB (350,000 rows of number, surname, first name), beside the
// same text split into lines only.
const std::string& PastedRows() {
  static const std::string text = [] {
    std::string rows;
    for (int i = 0; i < 350'000; ++i)
      rows += std::to_string(i % 34 + 1) + "\tM\xC3\xBCller\tAnna" + std::to_string(i) + "\r\n";
    return rows;
  }();
  return text;
}

void BM_PasteFloor(benchmark::State& state) {
  for (auto _ : state) {
    size_t lines = 0;
    for (const char c : PastedRows()) lines += c == '\n';
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PastedRows().size()));
}
BENCHMARK(BM_PasteFloor)->Unit(benchmark::kMillisecond);

void BM_LearnersFromText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LearnersFromText(PastedRows()).size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PastedRows().size()));
}
BENCHMARK(BM_LearnersFromText)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
