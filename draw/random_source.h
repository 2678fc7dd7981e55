#pragma once
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// The program's one random source: the 32-bit Mersenne Twister with the published seeding.
class TRandomSource {
 public:
  void Seed(uint32_t seed) { engine_.seed(seed); }
  // A number from 0 to bound - 1 by the multiply-shift rule; takes one output for every bound.
  // One whole output.
  uint32_t Bits() { return static_cast<uint32_t>(engine_()); }
  uint32_t Bounded(uint32_t bound) {
    return static_cast<uint32_t>((static_cast<uint64_t>(engine_()) * bound) >> 32);
  }
  // One step of the forward Fisher-Yates shuffle: place i gets one of the entries from i on, at
  // random; returned.
  template <class T>
  T& ShuffleStep(std::vector<T>& items, size_t i) {
    std::swap(items[i], items[i + Bounded(static_cast<uint32_t>(items.size() - i))]);
    return items[i];
  }

 private:
  std::mt19937 engine_;
};

TRandomSource& RandomSource();
