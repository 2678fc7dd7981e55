// Draws with rules, each the real "Gruppen bilden" of the window on a class of up to 34: the
// median and the slowest time of a draw, or of the answer that no layout keeps the rules, over
// many draws. The counters are milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "draw/random_source.h"
#include "draw/rules_form.h"
#include "draw/rules_store.h"
#include "platform/system.h"

namespace {

std::string Name(int learner) {
  return "Lernende " + std::to_string(learner);
}

void SetUpClass(TForm1& form, int learners) {
  for (int row = 0; row < form.StringGrid1.RowCount(); ++row) {
    form.StringGrid1.SetCell(0, row, row < learners ? std::to_string(row + 1) : "");
    form.StringGrid1.SetCell(1, row, row < learners ? Name(row) : "");
  }
}

// "Anzahl Gruppen" 1 to 15, and 17 for "Gruppenstärke" 2: every number of groups of 34.
void SetGroups(TForm1& form, int groups) {
  (groups == 17 ? form.RadioButton1 : form.RadioButton2).SetChecked(true);
  form.Edit1.SetText(groups == 17 ? "2" : std::to_string(groups));
}

double Milliseconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void Report(benchmark::State& state, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["worst_ms"] = times.back();
  state.counters["draws"] = static_cast<double>(times.size());
}

// "Neue Partner" after a draw of each number of groups, into each number of groups: five draws of
// every pair, each after a fresh draw of the first number.
void BM_NewPartnersEveryGroupCount(benchmark::State& state) {
  RandomSource().Seed(1);
  TForm1 form;
  SetUpClass(form, 34);
  std::vector<double> times;
  for (auto _ : state) {
    std::vector<int> counts = {17};
    for (int groups = 1; groups <= 15; ++groups) counts.push_back(groups);
    for (int before : counts)
      for (int now : counts)
        for (int n = 0; n < 5; ++n) {
          ClassRules& rules = form.rules.classes[""];
          rules.newPartners = true;
          rules.lastDraws.clear();
          SetGroups(form, before);
          form.Button1.Click();
          SetGroups(form, now);
          times.push_back(Milliseconds([&] { form.Button1.Click(); }));
        }
  }
  Report(state, times);
}
BENCHMARK(BM_NewPartnersEveryGroupCount)->Iterations(1)->Unit(benchmark::kMillisecond);

struct RuleSet {
  const char* name;
  int learners, groups;
  std::function<void(ClassRules&)> rules;
};

void FourPairsTenApart(ClassRules& r) {
  for (int pair = 0; pair < 4; ++pair)
    r.rules.push_back({RuleKind::kTogether, {Name(2 * pair), Name(2 * pair + 1)}});
  for (int pair = 0; pair < 10; ++pair)
    r.rules.push_back({RuleKind::kApart, {Name(8 + pair), Name(18 + pair)}});
}

std::function<void(ClassRules&)> NewPartnersOver(int draws) {
  return [draws](ClassRules& r) {
    r.newPartners = true;
    r.partnerDraws = draws;
  };
}

const std::vector<RuleSet>& RuleSets() {
  static const std::vector<RuleSet> sets = {
      {"4 zusammen, 10 getrennt, pairs", 34, 17, FourPairsTenApart},
      {"4 zusammen, 10 getrennt, 8 groups", 34, 8, FourPairsTenApart},
      {"zusammen of five, 7 groups", 34, 7,
       [](ClassRules& r) {
         r.rules.push_back(
             {RuleKind::kTogether, {Name(30), Name(31), Name(32), Name(33), Name(0)}});
       }},
      {"three getrennt of five, 2 zusammen, Neue Partner over 3, 6 groups", 34, 6,
       [](ClassRules& r) {
         for (int set = 0; set < 3; ++set)
           r.rules.push_back(
               {RuleKind::kApart,
                {Name(set), Name(set + 5), Name(set + 10), Name(set + 15), Name(set + 20)}});
         r.rules.push_back({RuleKind::kTogether, {Name(25), Name(26)}});
         r.rules.push_back({RuleKind::kTogether, {Name(27), Name(28)}});
         r.newPartners = true;
         r.partnerDraws = 3;
       }},
      {"verteilen 12 and 7, Neue Partner, 6 groups", 34, 6,
       [](ClassRules& r) {
         GroupRule twelve{RuleKind::kSpread, {}}, seven{RuleKind::kSpread, {}};
         for (int learner = 0; learner < 12; ++learner) twelve.names.push_back(Name(learner));
         for (int learner = 10; learner < 17; ++learner) seven.names.push_back(Name(learner));
         r.rules = {twelve, seven};
         r.newPartners = true;
       }},
      {"Neue Partner over 2, 6 groups", 34, 6, NewPartnersOver(2)},
      {"Neue Partner over 2, 8 groups", 34, 8, NewPartnersOver(2)},
      {"Neue Partner over 5, pairs", 34, 17, NewPartnersOver(5)},
      {"packing: 3 zusammen pairs, 2 groups of 3 (none)", 6, 2,
       [](ClassRules& r) {
         for (int pair = 0; pair < 3; ++pair)
           r.rules.push_back({RuleKind::kTogether, {Name(2 * pair), Name(2 * pair + 1)}});
       }},
      {"packing: 2 zusammen of five, 13 in 3 groups (none)", 13, 3,
       [](ClassRules& r) {
         r.rules.push_back({RuleKind::kTogether, {Name(0), Name(1), Name(2), Name(3), Name(4)}});
         r.rules.push_back({RuleKind::kTogether, {Name(5), Name(6), Name(7), Name(8), Name(9)}});
       }},
  };
  return sets;
}

// 50 draws in a row; with "Neue Partner" each draw is the next one's last.
void BM_RuleSet(benchmark::State& state) {
  const RuleSet& set = RuleSets()[static_cast<size_t>(state.range(0))];
  state.SetLabel(set.name);
  RandomSource().Seed(1);
  TForm1 form;
  SetUpClass(form, set.learners);
  SetGroups(form, set.groups);
  set.rules(form.rules.classes[""]);
  std::vector<double> times;
  // Where no layout keeps the rules, the board's Space: its note, where the window would show a
  // box.
  const bool none = std::string(set.name).find("(none)") != std::string::npos;
  for (auto _ : state)
    for (int n = 0; n < 50; ++n)
      times.push_back(
          Milliseconds([&] { none ? (void)form.Board.OnDraw() : form.Button1.Click(); }));
  Report(state, times);
}
BENCHMARK(BM_RuleSet)->DenseRange(0, 9)->Iterations(1)->Unit(benchmark::kMillisecond);

// A store near its bound of 4 MiB (a school year of classes, each with rules and five kept
// draws): opening the dialog, and a draw with "Neue Partner", which reads the store again and
// replaces it.
struct StoreFolder : UserFolders {
  StoreFolder() { std::filesystem::create_directories(folder); }
  ~StoreFolder() override { std::filesystem::remove_all(folder); }
  std::string Documents() override { return folder; }
  std::string Config() override { return folder; }
  std::string folder = (std::filesystem::temp_directory_path() / "riegenlos-bench-rules/").string();
};

void BM_FullStore(benchmark::State& state) {
  RandomSource().Seed(1);
  StoreFolder folders;
  GroupRules stored;
  // About 3,300 bytes a class: 1,250 classes come near the bound.
  for (int list = 0; list < 1'250; ++list) {
    ClassRules& rules =
        stored.classes[list == 0 ? "" : "/home/lehrer/Klasse " + std::to_string(list) + ".liste"];
    for (int pair = 0; pair < 10; ++pair)
      rules.rules.push_back({RuleKind::kApart, {Name(pair), Name(pair + 17)}});
    rules.newPartners = true;
    for (int draw = 0; draw < kMostPartnerDraws; ++draw) {
      rules.lastDraws.emplace_back();
      for (int learner = 0; learner < 34; ++learner) {
        if (learner % 6 == 0) rules.lastDraws.back().emplace_back();
        rules.lastDraws.back().back().push_back(Name((learner * (draw + 1) * 7) % 34));
      }
    }
  }
  const std::string text = FormatGroupRules(stored);
  {
    FileReplacement replacement(folders.folder + kGroupRulesFile, FileReplacement::Links::kReplace,
                                FileReplacement::Readers::kOwner);
    replacement.Write(text);
    replacement.Commit();
  }
  TForm1 form({.folders = &folders});
  SetUpClass(form, 34);
  SetGroups(form, 6);
  std::vector<double> dialog, draws;
  for (auto _ : state)
    for (int n = 0; n < 20; ++n) {
      dialog.push_back(Milliseconds([&] { form.OpenRules(); }));  // read again, counted, shown
      draws.push_back(Milliseconds([&] { form.Button1.Click(); }));
    }
  std::sort(dialog.begin(), dialog.end());
  std::sort(draws.begin(), draws.end());
  state.counters["store_bytes"] = static_cast<double>(text.size());
  state.counters["dialog_median_ms"] = dialog[dialog.size() / 2];
  state.counters["draw_median_ms"] = draws[draws.size() / 2];
  state.counters["draw_worst_ms"] = draws.back();
}
BENCHMARK(BM_FullStore)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
