#pragma once
// Counts the layouts that keep a draw's rules, exactly, and draws one of them with each choice in
// proportion to the layouts that can still follow it: every admissible layout is equally likely,
// however rare it is among all deals (docs/FAIRNESS.md). A layout is an assignment of learners to
// the numbered groups of the deal's sizes; the order within a group is not part of it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "draw/random_source.h"

// 34! < 2^128: every count of layouts of a class fits.
__extension__ using LayoutCount = unsigned __int128;

// "1.234.567", as a German reader groups digits.
std::string GermanNumber(LayoutCount number);

// The learners 0 to learners - 1 and what binds them.
struct LayoutProblem {
  std::vector<int> groupSizes;
  int learners = 0;
  std::vector<std::vector<int>> together;  // each set in one group
  std::vector<std::vector<int>> apart;     // each set in as many groups as it has members
  // Groups of earlier draws: no two of one share a group again, unless "zusammen" holds them.
  std::vector<std::vector<int>> formerGroups;
  // Each group gets as many of a set as every other, give or take one.
  std::vector<std::vector<int>> spread;
};

// Each learner's unit: the learners "zusammen" holds in one group, joined where rules share one,
// have one number.
std::vector<int> TogetherUnits(const LayoutProblem& problem);

// More states than this make a count too slow for a draw: about 100 ms on this machine.
// "Neue Partner" over two draws in six to eleven groups needs millions.
constexpr size_t kMaxCountStates = 100'000;

class LayoutCounter {
 public:
  explicit LayoutCounter(const LayoutProblem& problem, size_t maxStates = kMaxCountStates);
  // Nothing when the count would take more work than a draw may (more states than maxStates).
  std::optional<LayoutCount> Count();
  // Each learner's group, of a layout drawn uniformly among those that keep the rules; only
  // after a Count() above zero.
  std::vector<int> Draw(TRandomSource& random);

 private:
  // What binds one group in the rest of the draw, as the bits of one number: the places left
  // (the low six bits), the sets whose members it may not meet again that are open (one bit
  // each), how many it holds of each spread set being dealt. A state of the draw is the groups'
  // numbers, sorted: groups alike count alike. Which bit means what changes from step to step.
  // Learners placed together at one step: a unit of one group, or several alike (the same
  // size, tags and spread sets, and a tag at least: one each into distinct groups).
  struct Unit {
    std::vector<int> members;  // of one copy
    std::vector<int> tags;     // the sets that keep it apart from others
    std::vector<int> weights;  // members in each spread set
    std::vector<std::vector<int>> copies;
  };
  struct Step {                   // the numbers' meaning before a step's unit is placed
    std::vector<int> tagBit;      // per tag: its bit, -1 while not open
    std::vector<int> spreadAt;    // per spread set: its count's lowest bit, -1 while not dealt
    std::vector<int> spreadLeft;  // per spread set: members still to come, this unit's included
    std::vector<std::pair<int, int>> carried;  // tags open before and after: bit to bit
  };
  using Groups = std::vector<uint64_t>;
  // The units, with the tags and spread sets they are in; tags: how many there are.
  std::vector<Unit> UnitsWithTheirSets(const LayoutProblem& problem, int& tags);
  void PlaceInOrder(std::vector<Unit> units, int tags);  // into units_ and free_
  void LayOutNumbers(int tags);                          // steps_: what each bit means
  // The groups after the step's copies go one each into the groups marked chosen (carried: the
  // others); false when a rule can no longer be kept.
  bool Place(size_t step, const Groups& groups, const Groups& carried,
             const std::vector<char>& chosen, Groups& next) const;
  // A group's number after the step, with one copy in it or none; nothing when a copy cannot go
  // there. The groups as they are after the step when none of them takes a copy.
  std::optional<uint64_t> Next(size_t step, uint64_t code, bool chosen) const;
  Groups Carried(size_t step, const Groups& groups) const;
  int SpreadCount(size_t step, uint64_t code, size_t set) const;  // before the step
  // Calls visit(chosen, ways) for each way to choose groups for the step's copies, one kind of
  // group at a time (kinds: the groups' numbers alike); ways is how many sets of groups it
  // stands for, the copies' order left out.
  void Choices(size_t step, const Groups& groups, const std::vector<std::vector<size_t>>& kinds,
               const std::function<void(const std::vector<char>&, LayoutCount)>& visit) const;
  LayoutCount CountFrom(size_t step, const Groups& sorted);
  LayoutCount FreeLayouts(const Groups& groups) const;  // the free learners into the rest
  static Groups Sorted(Groups groups);

  // The counts known, of each step's states: open addressing over the states' numbers.
  struct Memo {
    std::vector<uint64_t> keys;
    std::vector<LayoutCount> counts;
    std::vector<int32_t> index;  // into counts, -1 for none
    static uint64_t Hash(size_t step, const Groups& sorted);
    const LayoutCount* Find(uint64_t hash, size_t step, const Groups& sorted) const;
    void Add(uint64_t hash, size_t step, const Groups& sorted, LayoutCount count);
    size_t Slot(uint64_t hash, size_t step, const Groups& sorted) const;
  };

  bool impossible_ = false, tooLarge_ = false;
  size_t maxStates_;
  int learners_;
  size_t groupCount_ = 0, spreadSets_ = 0;
  std::vector<Unit> units_;  // in the order they are placed
  std::vector<int> free_;    // learners no rule names
  std::vector<int> spreadLow_, spreadHigh_, spreadWidth_;
  std::vector<Step> steps_;  // one more than units: the end
  Groups start_;
  Memo memo_;
};
