// Counting the layouts that keep the rules, and drawing one of them: the counts are those of an
// enumeration of every layout written here without the program, and the draw is uniform among
// them, as a chi-square test that rejects a slightly biased draw shows.
#include "draw/layout_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "draw/group_rules.h"

namespace {

using Layout = std::vector<int>;  // each learner's group

// Every assignment of the learners to groups of exactly these sizes.
std::vector<Layout> AllLayouts(int learners, std::vector<int> sizes) {
  std::vector<Layout> all;
  Layout layout(learners);
  std::function<void(int)> place = [&](int learner) {
    if (learner == learners) return all.push_back(layout);
    for (size_t g = 0; g < sizes.size(); ++g) {
      if (sizes[g] == 0) continue;
      --sizes[g];
      layout[learner] = static_cast<int>(g);
      place(learner + 1);
      ++sizes[g];
    }
  };
  place(0);
  return all;
}

// The rules read as a teacher reads them, pair by pair, without units or counts.
bool Keeps(const LayoutProblem& p, const Layout& layout) {
  const auto together = [&](int a, int b) {
    for (const auto& set : p.together)  // directly; chains are in the cases as direct sets
      if (std::count(set.begin(), set.end(), a) && std::count(set.begin(), set.end(), b))
        return true;
    return false;
  };
  for (const auto& set : p.together)
    for (int member : set)
      if (layout[member] != layout[set[0]]) return false;
  for (const auto& set : p.apart)
    for (int a : set)
      for (int b : set)
        if (a != b && layout[a] == layout[b]) return false;
  for (const auto& set : p.formerGroups)
    for (int a : set)
      for (int b : set)
        if (a != b && layout[a] == layout[b] && !together(a, b)) return false;
  for (const auto& set : p.spread) {
    std::vector<int> counts(p.groupSizes.size(), 0);
    for (int member : set) ++counts[layout[member]];
    if (*std::max_element(counts.begin(), counts.end()) -
            *std::min_element(counts.begin(), counts.end()) >
        1)
      return false;
  }
  return true;
}

struct Case {
  std::string name;
  LayoutProblem problem;
};

std::vector<Case> Cases() {
  const std::vector<int> threeThrees = {3, 3, 3};
  // Two earlier draws of the nine: rows, then columns of a 3 x 3 square.
  const std::vector<std::vector<int>> rowsThenColumns = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8},
                                                         {0, 3, 6}, {1, 4, 7}, {2, 5, 8}};
  return {
      {"no rules", {threeThrees, 9, {}, {}, {}, {}}},
      {"getrennt and zusammen", {threeThrees, 9, {{3, 4}}, {{0, 1, 2}}, {}, {}}},
      {"Neue Partner over two draws, one pair held together",
       {threeThrees, 9, {{0, 1}}, {}, rowsThenColumns, {}}},
      {"two verteilen sets that overlap, and getrennt",
       {threeThrees, 9, {}, {{0, 5}}, {}, {{0, 1, 2, 3, 4}, {2, 5, 6}}}},
      {"every kind at once",
       {threeThrees, 9, {{7, 8}}, {{0, 1}}, {{0, 2}, {1, 3}, {4, 7, 8}}, {{2, 3, 6}, {4, 5}}}},
      {"groups of unequal size",
       {{3, 3, 2}, 8, {{0, 1}}, {{0, 3}}, {{2, 4}, {4, 5}}, {{3, 4, 5, 6}}}},
      {"a conflict only counting sees",
       {threeThrees, 9, {{7, 8}}, {{0, 1}}, {{0, 2, 4}, {1, 3, 5}}, {{2, 3, 4}, {6, 0}}}},
      {"a full zusammen group that verteilen needs",
       {{3, 3, 2}, 8, {{0, 1, 2}}, {}, {}, {{3, 4, 5, 6}}}},
      {"Neue Partner with more former partners than groups",
       {threeThrees, 9, {{7, 8}}, {}, {{0, 2, 4, 6}, {1, 3, 5, 7, 8}}, {}}},
      {"zusammen chained over three learners",
       {threeThrees, 9, {{0, 1}, {1, 2}}, {{0, 3}}, {{2, 3}}, {}}},
      {"zusammen against getrennt", {threeThrees, 9, {{0, 1}}, {{0, 1, 2}}, {}, {}}},
      {"an empty group", {{2, 2, 0}, 4, {}, {{0, 1}}, {}, {{2, 3}}}},
      // 0, 1, 2 are alike, and so are 3, 4, 5: each three is dealt at once, one to a group.
      {"Neue Partner after two threes, in pairs",
       {{2, 2, 2}, 6, {}, {}, {{0, 1, 2}, {3, 4, 5}}, {}}},
      // The same into groups of two sizes: a three dealt at once goes into groups of two kinds.
      {"Neue Partner after two threes, groups of 3, 3, 2",
       {{3, 3, 2}, 8, {}, {}, {{0, 1, 2}, {3, 4, 5}}, {}}},
  };
}

TEST(LayoutCount, EveryCountIsThatOfTheEnumeration) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Layout> all = AllLayouts(c.problem.learners, c.problem.groupSizes);
    const auto admissible = static_cast<LayoutCount>(std::count_if(
        all.begin(), all.end(), [&](const Layout& l) { return Keeps(c.problem, l); }));
    const std::optional<LayoutCount> counted = LayoutCounter(c.problem).Count();
    ASSERT_TRUE(counted);
    EXPECT_EQ(static_cast<uint64_t>(*counted), static_cast<uint64_t>(admissible));
  }
  // By hand: 9!/(3!·3!·3!) = 1680 numbered layouts of nine in threes, 280 once the groups'
  // numbers are left out; six in pairs: 90 and 15.
  EXPECT_EQ(static_cast<uint64_t>(*LayoutCounter(Cases()[0].problem).Count()), 1680u);
  EXPECT_EQ(static_cast<uint64_t>(DistinctLayouts(1680, {3, 3, 3})), 280u);
  EXPECT_EQ(static_cast<uint64_t>(DistinctLayouts(90, {2, 2, 2})), 15u);
  EXPECT_EQ(static_cast<uint64_t>(DistinctLayouts(6, {2, 2, 0})), 3u) << "an empty group";
}

TEST(LayoutCount, CountsReachBeyondSixtyFourBits) {
  // 34 learners in 17 pairs: 34!/2^17 = 2,252,123,797,253,938,... ≈ 2.25·10^33.
  LayoutProblem pairs{std::vector<int>(17, 2), 34, {}, {}, {}, {}};
  const LayoutCount counted = *LayoutCounter(pairs).Count();
  LayoutCount expected = 1;
  for (unsigned n = 2; n <= 34; ++n) expected *= n;
  expected >>= 17;
  EXPECT_TRUE(counted == expected);
  EXPECT_EQ(GermanNumber(1234567), "1.234.567");
  EXPECT_EQ(GermanNumber(0), "0");
  EXPECT_EQ(GermanNumber(999), "999");
  EXPECT_EQ(GermanNumber(1000), "1.000");
}

// The upper alpha = 0.001 point of chi-square with k degrees of freedom (Wilson and Hilferty).
double ChiSquareCritical(double k) {
  const double z = 3.090232, h = 2.0 / (9.0 * k);
  return k * std::pow(1.0 - h + z * std::sqrt(h), 3.0);
}

// Draws 2,000 times per admissible layout; the chi-square of how often each came.
double ChiSquare(const LayoutProblem& problem, const std::function<Layout()>& draw,
                 size_t& admissibleCount) {
  std::map<Layout, int> counts;
  for (const Layout& layout : AllLayouts(problem.learners, problem.groupSizes))
    if (Keeps(problem, layout)) counts[layout] = 0;
  admissibleCount = counts.size();
  const int draws = 2'000 * static_cast<int>(counts.size());
  for (int n = 0; n < draws; ++n) {
    const auto found = counts.find(draw());
    if (found == counts.end()) {
      ADD_FAILURE() << "a layout that breaks a rule was drawn";
      return 0;
    }
    ++found->second;
  }
  double sum = 0;
  for (const auto& [layout, count] : counts) sum += (count - 2'000.0) * (count - 2'000.0) / 2'000;
  return sum;
}

TEST(LayoutCount, TheDrawIsUniformAmongTheLayoutsThatKeepTheRulesAndABiasedOneIsSeen) {
  // Every kind at once; groups of unequal size; learners alike, dealt at once.
  for (const size_t which : {4u, 5u, 12u, 13u}) {
    const Case c = Cases()[which];
    SCOPED_TRACE(c.name);
    TRandomSource random;
    random.Seed(7);
    LayoutCounter counter(c.problem);
    ASSERT_GT(*counter.Count(), 0u);
    size_t admissible = 0;
    const auto draw = [&] { return counter.Draw(random); };
    const double fair = ChiSquare(c.problem, draw, admissible);
    const double critical = ChiSquareCritical(static_cast<double>(admissible - 1));
    RecordProperty("chi_square_case_" + std::to_string(which), std::to_string(fair));
    EXPECT_LT(fair, critical) << admissible << " layouts";
    // The same draw, but one time in 100 the first admissible layout instead: 1 % of the draws
    // too many for one layout must not pass.
    Layout first;
    for (const Layout& l : AllLayouts(c.problem.learners, c.problem.groupSizes))
      if (Keeps(c.problem, l)) {
        first = l;
        break;
      }
    const auto biasedDraw = [&] { return random.Bounded(100) == 0 ? first : counter.Draw(random); };
    const double biased = ChiSquare(c.problem, biasedDraw, admissible);
    RecordProperty("chi_square_biased_case_" + std::to_string(which), std::to_string(biased));
    EXPECT_GT(biased, critical);
  }
}

}  // namespace
