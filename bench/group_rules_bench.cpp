// A draw with rules, as a teacher sets them for a class of 34 in groups of 4: ten pairs kept
// apart with "Neue Partner" after a known draw, and the same with two pairs kept together. The
// counter "deals" is the mean number of deals a draw took.
#include <benchmark/benchmark.h>

#include <string>

#include "app/unit1.h"
#include "draw/random_source.h"

namespace {

std::string Name(int learner) {
  return "Lernende " + std::to_string(learner);
}

void SetUpClass(TForm1& form) {
  for (int row = 0; row < 34; ++row) {
    form.StringGrid1.SetCell(0, row, std::to_string(row + 1));
    form.StringGrid1.SetCell(1, row, Name(row));
  }
  form.RadioButton1.SetChecked(true);  // "Gruppenstärke" 4
  form.Edit1.SetText("4");
}

// The last draw: learners 0-3, 4-7, … together (the last group has 30-33).
GroupLayout KnownLastDraw() {
  GroupLayout layout;
  for (int learner = 0; learner < 34; ++learner) {
    if (learner % 4 == 0 && learner < 32) layout.emplace_back();
    layout.back().push_back(Name(learner));
  }
  return layout;
}

void BM_DrawWithRules(benchmark::State& state) {
  RandomSource().Seed(1);
  TForm1 form;
  SetUpClass(form);
  for (int pair = 0; pair < 10; ++pair)  // 0 and 17, 1 and 18, …: never together last time
    form.rules.rules.push_back({RuleKind::kApart, {Name(pair), Name(pair + 17)}});
  if (state.range(0) == 1)
    for (int pair : {0, 1})  // 11 and 28, 12 and 29: apart last time and in no other rule
      form.rules.rules.push_back({RuleKind::kTogether, {Name(11 + pair), Name(28 + pair)}});
  form.rules.newPartners = true;
  uint64_t draws = 0, deals = 0;
  for (auto _ : state) {
    form.rules.lastDraws[""] = KnownLastDraw();
    form.Button1.Click();
    ++draws;
    deals += form.LastDrawDeals();
  }
  state.counters["deals"] = static_cast<double>(deals) / static_cast<double>(draws);
}
BENCHMARK(BM_DrawWithRules)
    ->ArgName("together_pairs")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
