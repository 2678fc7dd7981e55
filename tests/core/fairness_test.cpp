// Is the draw fair? With a fixed seed, 100,000 draws of 34 present learners: every learner must
// be as likely at every place of the order, and every pair as likely in one group of two. The
// same statistics must reject shuffles that are known to be biased.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "draw/random_source.h"
#include "form_fixture.h"

namespace {
constexpr int kLearners = 34;
constexpr int kDraws = 100'000;

using Order = std::array<int, kLearners>;  // learners in the order they were placed

// The upper alpha = 0.001 point of chi-square with k degrees of freedom (Wilson and Hilferty;
// within a fraction of a percent for k in the hundreds).
double ChiSquareCritical(double k) {
  const double z = 3.090232;  // the standard normal's 0.999 point
  const double h = 2.0 / (9.0 * k);
  return k * std::pow(1.0 - h + z * std::sqrt(h), 3.0);
}

struct Statistic {
  double value, critical;
  bool Rejects() const { return value > critical; }
};

// Learner by place. One draw is one permutation, not 34 independent observations: the plain sum
// has the mean 34 * 33 instead of 33 * 33, so it is scaled by 33/34 before it meets chi-square
// with (34 - 1)^2 degrees of freedom.
Statistic PlaceStatistic(const std::function<Order()>& draw) {
  std::vector<std::array<int, kLearners>> counts(kLearners, std::array<int, kLearners>{});
  for (int n = 0; n < kDraws; ++n) {
    const Order order = draw();
    for (int place = 0; place < kLearners; ++place) ++counts[order[place]][place];
  }
  const double expected = static_cast<double>(kDraws) / kLearners;
  double sum = 0;
  for (const auto& learner : counts)
    for (int count : learner) sum += (count - expected) * (count - expected) / expected;
  return {sum * 33.0 / 34.0, ChiSquareCritical(33.0 * 33.0)};
}

// Pairs in one group of two: 561 pairs, each together in a draw with the chance 1/33. Every
// learner is in exactly one pair per draw, which takes 34 degrees of freedom (561 - 34 = 527)
// and makes the plain sum wider by 32/31.
Statistic PairStatistic(const std::function<std::vector<std::pair<int, int>>()> draw) {
  std::map<std::pair<int, int>, int> counts;
  for (int a = 0; a < kLearners; ++a)
    for (int b = a + 1; b < kLearners; ++b) counts[{a, b}] = 0;
  for (int n = 0; n < kDraws; ++n)
    for (auto [a, b] : draw()) ++counts.at({std::min(a, b), std::max(a, b)});
  const double expected = static_cast<double>(kDraws) / 33.0;
  double sum = 0;
  for (const auto& [pair, count] : counts)
    sum += (count - expected) * (count - expected) / expected;
  return {sum * 31.0 / 32.0, ChiSquareCritical(527.0)};
}

// How the draw deals an order into groups of two: 17 rows, the first 17 learners down column 1,
// the rest down column 2.
std::vector<std::pair<int, int>> PairsOf(const Order& order) {
  std::vector<std::pair<int, int>> pairs;
  for (int row = 0; row < 17; ++row) pairs.push_back({order[row], order[row + 17]});
  return pairs;
}

class FairnessTest : public FormTest {
 protected:
  FairnessTest() { SetPresentLearners(kLearners, ""); }  // learner k is named "k"

  Order RealOrder() {  // "Anzahl Gruppen" 1: row 0 lists the order
    form.Button1.Click();
    Order order;
    for (int place = 0; place < kLearners; ++place)
      order[place] = std::stoi(form.StringGrid2.Cell(place + 1, 0));
    return order;
  }
  std::vector<std::pair<int, int>> RealPairs() {  // "Gruppenstärke" 2: a pair in each row
    form.Button1.Click();
    std::vector<std::pair<int, int>> pairs;
    for (int row = 0; row < 17; ++row)
      pairs.push_back(
          {std::stoi(form.StringGrid2.Cell(1, row)), std::stoi(form.StringGrid2.Cell(2, row))});
    return pairs;
  }
};

// A shuffle built here, on the same generator, with a known fault.
Order Shuffle(const std::function<int(int i)>& pick) {
  Order order;
  for (int i = 0; i < kLearners; ++i) order[i] = i;
  for (int i = 0; i < kLearners; ++i) std::swap(order[i], order[pick(i)]);
  return order;
}
}  // namespace

TEST_F(FairnessTest, EveryLearnerIsAsLikelyAtEveryPlaceAndInEveryPair) {
  SetMethod(true, "1");
  const Statistic places = PlaceStatistic([this] { return RealOrder(); });
  SetMethod(false, "2");
  const Statistic pairs = PairStatistic([this] { return RealPairs(); });
  RecordProperty("places", std::to_string(places.value));
  RecordProperty("pairs", std::to_string(pairs.value));
  EXPECT_FALSE(places.Rejects()) << places.value << " > " << places.critical;
  EXPECT_FALSE(pairs.Rejects()) << pairs.value << " > " << pairs.critical;
  EXPECT_TRUE(dialogs.errorReports.empty());
}

TEST(FairnessPower, TheSameStatisticsRejectKnownBiasedShuffles) {
  RandomSource().Seed(7);
  auto anyIndex = [] { return Shuffle([](int) { return RandomSource().Bounded(kLearners); }); };
  auto sattolo = [] {  // never leaves an entry where it is
    return Shuffle([](int i) {
      return i + 1 == kLearners ? i : i + 1 + RandomSource().Bounded(kLearners - 1 - i);
    });
  };
  auto rotation = [] {  // every place equally likely, but neighbours stay neighbours
    const int shift = static_cast<int>(RandomSource().Bounded(kLearners));
    Order order;
    for (int place = 0; place < kLearners; ++place) order[place] = (place + shift) % kLearners;
    return order;
  };
  const Statistic statistics[] = {PlaceStatistic(anyIndex), PlaceStatistic(sattolo),
                                  PairStatistic([&] { return PairsOf(rotation()); })};
  for (size_t i = 0; i < std::size(statistics); ++i)
    RecordProperty("statistic" + std::to_string(i), std::to_string(statistics[i].value));
  EXPECT_TRUE(statistics[0].Rejects()) << "swapping with any index";
  EXPECT_TRUE(statistics[1].Rejects()) << "Sattolo's variant";
  EXPECT_TRUE(statistics[2].Rejects()) << "a rotation, which only the pairs can see";
}
