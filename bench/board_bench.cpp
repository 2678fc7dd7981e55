// The Tafelansicht's layout of a full class on a 1920 × 1080 screen, measured with the fonts the
// board draws in: what F11 and Space cost before the board paints. Within one frame at 60 Hz
// (16.7 ms) the board follows a key at once.
//   build/bench/board_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <cstdlib>

#include "app/unit1.h"
#include "platform/qt/qt_application.h"
#include "tools/example_class.h"

namespace {

void BoardLayoutOfAFullClass(benchmark::State& state) {
  TForm1 form;
  DrawFullClass(form);
  int64_t measured = 0;
  const BoardMeasure measure = [&measured](const std::string& text, int size, bool caption) {
    ++measured;
    QFont font = QApplication::font();
    font.setPixelSize(std::max(size, 1));
    font.setBold(caption);
    return QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
  };
  for (auto _ : state) benchmark::DoNotOptimize(form.Board.OnLayOut(1920, 1080, 96, "", measure));
  state.counters["measured"] =
      benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BoardLayoutOfAFullClass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QtApplicationPeer toolkit;  // the program's fonts
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
