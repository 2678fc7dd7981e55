// One draw of 34 present learners beside its floor: 34 outputs of the generator and 34 copies of
// a name.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/unit1.h"
#include "draw/random_source.h"

namespace {
void FillClass(TForm1& form) {
  for (int row = 0; row < 34; ++row)
    form.StringGrid1.SetCell(1, row, "Name " + std::to_string(row));
}

void BM_Draw34(benchmark::State& state) {
  TForm1 form;
  FillClass(form);
  for (auto _ : state) form.Button1.Click();
}
BENCHMARK(BM_Draw34);

// The handler alone, without the undo step the button takes around it: what the rules cost a
// class that has none.
void BM_Draw34Handler(benchmark::State& state) {
  TForm1 form;
  FillClass(form);
  for (auto _ : state) form.Button1Click(nullptr);
}
BENCHMARK(BM_Draw34Handler);

void BM_DrawFloor(benchmark::State& state) {
  std::vector<std::string> names(34), copies(34);
  for (int i = 0; i < 34; ++i) names[i] = "Name " + std::to_string(i);
  for (auto _ : state) {
    for (uint32_t i = 0; i < 34; ++i) {
      const uint32_t j = i + RandomSource().Bounded(34 - i);
      copies[i] = names[j];
    }
    benchmark::DoNotOptimize(copies.data());
  }
}
BENCHMARK(BM_DrawFloor);
}  // namespace
