/*
 * Counts group layouts by a memoized recursion over placement steps, then draws one by walking the
 * same steps with random picks weighted by those counts. The constructor joins learners into
 * units, puts the units in order and decides what each bit of a group's number means at each step.
 * CountFrom tries a step's choices through Choices and Place and stores each total under the
 * sorted group numbers, so states that differ only in which group is which are counted once. Draw
 * reads these totals, so a Count() above zero must come first. Trouble found earlier is kept in
 * impossible_ and tooLarge_, which Count() turns into 0 or nothing.
 */
#include "draw/layout_count.h"

#include <algorithm>
#include <numeric>

std::string GermanNumber(LayoutCount number) {
  std::string reversed;
  // The digit == 0 test lets zero through once, so it prints "0". Digits come out lowest first:
  // 1234 builds "432.1", which is reversed to "1.234".
  for (int digit = 0; digit == 0 || number != 0; ++digit, number /= 10) {
    if (digit > 0 && digit % 3 == 0) reversed += '.';
    reversed += static_cast<char>('0' + static_cast<int>(number % 10));
  }
  return {reversed.rbegin(), reversed.rend()};
}

namespace {
// Points entries at their grandparents on the way up, which shortens later walks. Roots stay
// roots, so TogetherUnits may call it on both sides of one assignment.
int Root(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}
}  // namespace

// Union-find over the sets, so sets that share a learner merge. With five learners and the sets
// {1,3} and {3,4}, learners 1, 3 and 4 get one root and the result is 0, 1, 2, 1, 1.
std::vector<int> TogetherUnits(const LayoutProblem& problem) {
  std::vector<int> parent(problem.learners);
  std::iota(parent.begin(), parent.end(), 0);
  for (const std::vector<int>& set : problem.together)
    for (int member : set) parent[Root(parent, member)] = Root(parent, set.front());
  std::vector<int> unitOf(problem.learners, -1), unitOfRoot(problem.learners, -1);
  int units = 0;
  for (int learner = 0; learner < problem.learners; ++learner) {
    int& unit = unitOfRoot[Root(parent, learner)];
    // Units are numbered by their first learner, without gaps. UnitsWithTheirSets depends on this
    // order: it appends at most one unit per learner.
    if (unit < 0) unit = units++;
    unitOf[learner] = unit;
  }
  return unitOf;
}

namespace {
// The distinct units that hold the members, and whether one holds two of them.
std::vector<int> UnitsOf(const std::vector<int>& members, const std::vector<int>& unitOf,
                         bool& shared) {
  std::vector<int> units;
  for (int member : members) units.push_back(unitOf[member]);
  std::sort(units.begin(), units.end());
  const auto end = std::unique(units.begin(), units.end());
  shared = end != units.end();
  units.erase(end, units.end());
  return units;
}

// A group's places, in the low bits of its number: a group holds at most 63.
constexpr int kCapBits = 6;

int PlacesLeft(uint64_t code) {
  return static_cast<int>(code & ((uint64_t{1} << kCapBits) - 1));
}

LayoutCount Factorial(size_t n) {
  LayoutCount result = 1;
  for (size_t i = 2; i <= n; ++i) result *= i;
  return result;
}

// The division leaves no remainder, since after step i the result is itself a binomial: for 5 over
// 2 it is 4, then 4 * 5 / 2 = 10. For k above a non-negative n one factor is zero, so the result
// is 0, which FreeLayouts uses.
LayoutCount Binomial(int n, int k) {
  LayoutCount result = 1;
  for (int i = 1; i <= k; ++i) result = result * static_cast<unsigned>(n - k + i) / i;
  return result;
}

// Exactly uniform in 0 to bound - 1: whole 32-bit outputs under a mask, again until one fits.
LayoutCount UniformBelow(LayoutCount bound, TRandomSource& random) {
  // The bound must be at least 1: for 0 no value would ever fit and the loop below would not end.
  // The shifts fill every bit under the highest one: bound 6 gives mask 7, and a 6 or 7 is thrown
  // again, where a remainder would favour low values. More than half of all tries fit.
  LayoutCount mask = bound - 1;
  for (int shift = 1; shift < 128; shift *= 2) mask |= mask >> shift;
  for (;;) {
    LayoutCount value = 0;
    for (LayoutCount left = mask; left != 0; left >>= 32) value = value << 32 | random.Bits();
    value &= mask;
    if (value < bound) return value;
  }
}
}  // namespace

LayoutCounter::LayoutCounter(const LayoutProblem& problem, size_t maxStates)
    : maxStates_(maxStates), learners_(problem.learners), groupCount_(problem.groupSizes.size()) {
  int tags = 0;
  std::vector<Unit> units = UnitsWithTheirSets(problem, tags);  // counts the tags first
  PlaceInOrder(std::move(units), tags);
  LayOutNumbers(tags);
  for (int size : problem.groupSizes) {
    // The places must fit into kCapBits bits, or they would run into the tag bits above them.
    if (size >= 1 << kCapBits) tooLarge_ = true;
    start_.push_back(static_cast<uint64_t>(size));
  }
  // The length must stay a power of two, because Slot takes its remainder with a mask; Memo::Add
  // keeps it so by doubling.
  memo_.index.assign(1024, -1);
}

std::vector<LayoutCounter::Unit> LayoutCounter::UnitsWithTheirSets(const LayoutProblem& problem,
                                                                   int& tags) {
  const std::vector<int> unitOf = TogetherUnits(problem);
  std::vector<Unit> units;
  for (int learner = 0; learner < problem.learners; ++learner) {
    if (unitOf[learner] >= static_cast<int>(units.size())) units.emplace_back();
    units[unitOf[learner]].members.push_back(learner);
  }
  // Gives a set one tag, shared by the units that hold its members. Two members in one unit
  // contradict an apart rule, but are allowed for a former group, where the together rule wins. A
  // set left with fewer than two units binds nothing and uses up no tag.
  const auto tag = [&](const std::vector<int>& members, bool sharedIsImpossible) {
    bool shared = false;
    const std::vector<int> holding = UnitsOf(members, unitOf, shared);
    if (shared && sharedIsImpossible) impossible_ = true;
    if (holding.size() < 2) return;
    for (int unit : holding) units[unit].tags.push_back(tags);
    ++tags;
  };
  for (const std::vector<int>& set : problem.apart) tag(set, true);
  for (const std::vector<int>& set : problem.formerGroups) tag(set, false);
  spreadSets_ = problem.spread.size();
  // At least 1, so that the divisions below hold with no groups at all.
  const int groups = std::max<int>(static_cast<int>(groupCount_), 1);
  for (Unit& unit : units) unit.weights.assign(spreadSets_, 0);
  for (size_t k = 0; k < spreadSets_; ++k) {
    const int size = static_cast<int>(problem.spread[k].size());
    // The least and the most members any group may get: 7 learners over 3 groups give 2 and 3, 6
    // over 3 give 2 and 2.
    spreadLow_.push_back(size / groups);
    spreadHigh_.push_back((size + groups - 1) / groups);
    for (int member : problem.spread[k]) ++units[unitOf[member]].weights[k];
  }
  return units;
}

// Free learners go last, all at once; the others one unit at a time, each next to the units it
// shares most tags with, so that few are open at once and few states arise. (Spread sets weighed
// alike made more states: their members belong to many tags.)
void LayoutCounter::PlaceInOrder(std::vector<Unit> units, int tags) {
  std::vector<int> left, tagLeft(tags, 0);
  std::vector<bool> open(tags, false);
  for (int u = 0; u < static_cast<int>(units.size()); ++u) {
    const Unit& unit = units[u];
    const bool spread =
        std::any_of(unit.weights.begin(), unit.weights.end(), [](int w) { return w > 0; });
    if (unit.members.size() == 1 && unit.tags.empty() && !spread) {
      free_.push_back(unit.members[0]);
      continue;
    }
    left.push_back(u);
    for (int t : unit.tags) ++tagLeft[t];
  }
  // Favours units whose tags are already open (+2) or end with them (+3) over those that open new
  // ones (-1), since each open tag costs a bit and splits states. The factor 64 leaves the unit's
  // size to break ties, the larger first.
  const auto score = [&](int u) {
    int s = 0;
    for (int t : units[u].tags) s += (open[t] ? 2 : -1) + (tagLeft[t] == 1 ? 3 : 0);
    return s * 64 + static_cast<int>(units[u].members.size());
  };
  while (!left.empty()) {
    const auto best = std::max_element(left.begin(), left.end(),
                                       [&](int a, int b) { return score(a) < score(b); });
    const int u = *best;
    left.erase(best);
    Unit& unit = units[u];
    unit.copies = {unit.members};
    // Such units are interchangeable, so one step places them all. The shared tag is required
    // because it forces them into distinct groups, as Choices assumes. Tags were appended in
    // rising order, so comparing the vectors compares the sets.
    const auto alike = [&](int other) {
      return !unit.tags.empty() && units[other].members.size() == unit.members.size() &&
             units[other].tags == unit.tags && units[other].weights == unit.weights;
    };
    for (auto other = left.begin(); other != left.end();)
      if (alike(*other)) {
        unit.copies.push_back(units[*other].members);
        other = left.erase(other);
      } else {
        ++other;
      }
    for (int t : unit.tags) {
      open[t] = true;
      // The copies leave together, so the tag loses them all at once; the +3 in score relies on
      // this count.
      tagLeft[t] -= static_cast<int>(unit.copies.size());
    }
    // The unit is moved from here on, which is fine only because its index and those of its copies
    // are already out of left.
    units_.push_back(std::move(unit));
  }
}

void LayoutCounter::LayOutNumbers(int tags) {
  // Where each tag and spread set lives in a group's number, step by step: a tag from the step
  // after its first unit to its last unit's, a spread set's count likewise.
  const size_t stepCount = units_.size();
  std::vector<int> firstTag(tags, -1), lastTag(tags, -1);
  std::vector<int> firstSpread(spreadSets_, -1), lastSpread(spreadSets_, -1);
  for (size_t step = 0; step < stepCount; ++step) {
    for (int t : units_[step].tags) {
      if (firstTag[t] < 0) firstTag[t] = static_cast<int>(step);
      lastTag[t] = static_cast<int>(step);
    }
    for (size_t k = 0; k < spreadSets_; ++k)
      if (units_[step].weights[k] > 0) {
        if (firstSpread[k] < 0) firstSpread[k] = static_cast<int>(step);
        lastSpread[k] = static_cast<int>(step);
      }
  }
  // Enough bits for the highest count allowed: a most of 3 needs two bits, a most of 4 needs
  // three.
  for (size_t k = 0; k < spreadSets_; ++k) {
    int width = 1;
    while ((1 << width) <= spreadHigh_[k]) ++width;
    spreadWidth_.push_back(width);
  }
  // The extra entry describes the state after the last unit. No tag or spread set is open there,
  // so a number is just the places left, as FreeLayouts expects.
  steps_.resize(stepCount + 1);
  for (size_t step = 0; step <= stepCount; ++step) {
    Step& at = steps_[step];
    const int s = static_cast<int>(step);
    int bit = kCapBits;
    // Bits are handed out anew at each step, so a number can be read only with its own step's
    // entry. A tag whose units all go in one step gets no bit, since their distinct groups already
    // keep it.
    at.tagBit.assign(tags, -1);
    for (int t = 0; t < tags; ++t)
      if (firstTag[t] >= 0 && firstTag[t] < s && lastTag[t] >= s) at.tagBit[t] = bit++;
    at.spreadAt.assign(spreadSets_, -1);
    at.spreadLeft.assign(spreadSets_, 0);
    for (size_t k = 0; k < spreadSets_; ++k) {
      if (firstSpread[k] >= 0 && firstSpread[k] < s && lastSpread[k] >= s) {
        at.spreadAt[k] = bit;
        bit += spreadWidth_[k];
      }
      for (size_t later = step; later < stepCount; ++later)
        at.spreadLeft[k] +=
            units_[later].weights[k] * static_cast<int>(units_[later].copies.size());
    }
    if (bit > 64) tooLarge_ = true;  // too many rules open at once to count quickly
  }
  for (size_t step = 0; step < stepCount; ++step)
    for (int t = 0; t < tags; ++t)
      if (steps_[step].tagBit[t] >= 0 && steps_[step + 1].tagBit[t] >= 0)
        steps_[step].carried.emplace_back(steps_[step].tagBit[t], steps_[step + 1].tagBit[t]);
}

LayoutCounter::Groups LayoutCounter::Sorted(Groups groups) {
  std::sort(groups.begin(), groups.end());
  return groups;
}

// Translates one group's number from this step's bit layout to the next one's. Without a copy it
// always yields a number, because the counts in a reached state are within their limits; Carried
// dereferences it on that ground.
std::optional<uint64_t> LayoutCounter::Next(size_t step, uint64_t code, bool chosen) const {
  const Unit& unit = units_[step];
  const Step &now = steps_[step], &after = steps_[step + 1];
  int cap = PlacesLeft(code);
  uint64_t out = 0;
  if (chosen) {
    cap -= static_cast<int>(unit.members.size());
    if (cap < 0) return std::nullopt;
    for (int t : unit.tags) {
      // The bit says that this group already holds a unit of the set, so another may not join.
      if (now.tagBit[t] >= 0 && (code >> now.tagBit[t] & 1)) return std::nullopt;
      if (after.tagBit[t] >= 0 && cap > 0) out |= uint64_t{1} << after.tagBit[t];
    }
  }
  out |= static_cast<uint64_t>(cap);
  // Dropping the tags of a full group also makes more states equal, so fewer have to be counted.
  if (cap > 0)  // a full group meets nobody again: what it kept apart is forgotten
    for (const auto& [from, to] : now.carried)
      if (code >> from & 1) out |= uint64_t{1} << to;
  // Spread counts are kept even for a full group, because Place still checks each group's least
  // against them.
  for (size_t k = 0; k < spreadSets_; ++k) {
    const int count = SpreadCount(step, code, k) + (chosen ? unit.weights[k] : 0);
    if (count > spreadHigh_[k]) return std::nullopt;
    if (after.spreadAt[k] >= 0) out |= static_cast<uint64_t>(count) << after.spreadAt[k];
  }
  return out;
}

int LayoutCounter::SpreadCount(size_t step, uint64_t code, size_t set) const {
  const int at = steps_[step].spreadAt[set];
  return at < 0 ? 0 : static_cast<int>((code >> at) & ((uint64_t{1} << spreadWidth_[set]) - 1));
}

LayoutCounter::Groups LayoutCounter::Carried(size_t step, const Groups& groups) const {
  Groups carried;
  for (uint64_t code : groups) carried.push_back(*Next(step, code, false));
  return carried;
}

// Both groups and carried belong to this step, in the same group order, and next comes out in that
// order for the following step. When it returns false, next is half filled and must not be used.
bool LayoutCounter::Place(size_t step, const Groups& groups, const Groups& carried,
                          const std::vector<char>& chosen, Groups& next) const {
  const Unit& unit = units_[step];
  next = carried;
  for (size_t g = 0; g < groupCount_; ++g) {
    if (!chosen[g]) continue;
    const std::optional<uint64_t> code = Next(step, groups[g], true);
    if (!code) return false;
    next[g] = *code;
  }
  // Each spread set being dealt must still be able to give every group its least; one dealt to
  // its end must have given it.
  for (size_t k = 0; k < spreadSets_; ++k) {
    if (steps_[step].spreadAt[k] < 0 && unit.weights[k] == 0) continue;
    int missing = 0;
    for (size_t g = 0; g < groupCount_; ++g) {
      const int count = SpreadCount(step, groups[g], k) + (chosen[g] ? unit.weights[k] : 0);
      missing += std::max(0, spreadLow_[k] - count);
    }
    // With a least of 2 and counts of 1, 0 and 2, three members are missing, so two still to come
    // are too few. After the set's last unit none are left, so every group must have its least by
    // then.
    if (missing > steps_[step + 1].spreadLeft[k]) return false;
  }
  return true;
}

// Groups with equal numbers are interchangeable, so only how many of each kind are taken is tried,
// and the first ones stand for the rest. For two copies and kinds of 3 and 1 groups it visits one
// from each (3 ways) and two from the first (3 ways), together the 6 pairs among 4 groups.
void LayoutCounter::Choices(
    size_t step, const Groups& groups, const std::vector<std::vector<size_t>>& kinds,
    const std::function<void(const std::vector<char>&, LayoutCount)>& visit) const {
  std::vector<char> chosen(groupCount_, 0);
  std::vector<bool> takes;  // a kind that cannot take one copy takes none
  for (const std::vector<size_t>& kind : kinds)
    takes.push_back(Next(step, groups[kind[0]], true).has_value());
  const std::function<void(size_t, size_t, LayoutCount)> choose = [&](size_t kind, size_t left,
                                                                      LayoutCount ways) {
    if (left == 0) return visit(chosen, ways);
    if (kind == kinds.size()) return;
    const size_t most = takes[kind] ? std::min(left, kinds[kind].size()) : 0;
    for (size_t taken = 0; taken <= most; ++taken) {
      for (size_t i = 0; i < taken; ++i) chosen[kinds[kind][i]] = 1;
      choose(kind + 1, left - taken,
             ways * Binomial(static_cast<int>(kinds[kind].size()), static_cast<int>(taken)));
      // Unmarks them again, since all branches share the one chosen vector.
      for (size_t i = 0; i < taken; ++i) chosen[kinds[kind][i]] = 0;
    }
  };
  choose(0, units_[step].copies.size(), 1);
}

// The groups must be sorted, or the same state would hash differently and be counted again.
uint64_t LayoutCounter::Memo::Hash(size_t step, const Groups& sorted) {
  uint64_t hash = step;
  for (uint64_t code : sorted) {
    hash = (hash ^ code) * 0x9e3779b97f4a7c15u;
    hash ^= hash >> 32;
  }
  hash *= 0xff51afd7ed558ccdu;  // the low bits, which pick the slot, from all of them
  return hash ^ (hash >> 33);
}

// Each state's entry: its hash, its step, its groups' numbers.
size_t LayoutCounter::Memo::Slot(uint64_t hash, size_t step, const Groups& sorted) const {
  const size_t mask = index.size() - 1;
  // Linear probing ends because Add keeps at least half of the index empty. The full key is
  // compared too, so a hash collision cannot return another state's count.
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const int32_t entry = index[slot];
    if (entry < 0) return slot;
    const uint64_t* key = keys.data() + static_cast<size_t>(entry) * (sorted.size() + 2);
    if (key[0] == hash && key[1] == step && std::equal(sorted.begin(), sorted.end(), key + 2))
      return slot;
  }
}

const LayoutCount* LayoutCounter::Memo::Find(uint64_t hash, size_t step,
                                             const Groups& sorted) const {
  const int32_t entry = index[Slot(hash, step, sorted)];
  return entry < 0 ? nullptr : &counts[static_cast<size_t>(entry)];
}

void LayoutCounter::Memo::Add(uint64_t hash, size_t step, const Groups& sorted, LayoutCount count) {
  const size_t width = sorted.size() + 2;
  // The first growth comes with the 513th state, as 2 * 513 exceeds 1024. The stored hashes are
  // enough to place the entries anew; no keys are compared, since all are distinct.
  if (2 * (counts.size() + 1) > index.size()) {  // grow, and place every state anew
    std::vector<int32_t> grown(2 * index.size(), -1);
    index.swap(grown);
    const size_t mask = index.size() - 1;
    for (size_t entry = 0; entry < counts.size(); ++entry) {
      size_t slot = keys[entry * width] & mask;
      while (index[slot] >= 0) slot = (slot + 1) & mask;
      index[slot] = static_cast<int32_t>(entry);
    }
  }
  // The slot is looked up afresh: the recursion between Find and Add may have filled it or moved
  // the index.
  index[Slot(hash, step, sorted)] = static_cast<int32_t>(counts.size());
  keys.push_back(hash);
  keys.push_back(step);
  keys.insert(keys.end(), sorted.begin(), sorted.end());
  counts.push_back(count);
}

// Fills the groups in turn: 4 learners into 2, 1 and 1 places give 6 * 2 * 1 = 12. Unless the
// places match the learners exactly, there is no layout.
LayoutCount LayoutCounter::FreeLayouts(const Groups& groups) const {
  LayoutCount layouts = 1;
  int learners = static_cast<int>(free_.size());
  for (uint64_t code : groups) {
    const int places = PlacesLeft(code);
    layouts *= Binomial(learners, places);
    learners -= places;
  }
  return learners == 0 ? layouts : 0;
}

namespace {
// The groups' kinds: the groups with one number, by their places in groups.
std::vector<std::vector<size_t>> Kinds(const std::vector<uint64_t>& groups) {
  std::vector<std::vector<size_t>> kinds;
  for (size_t g = 0; g < groups.size(); ++g) {
    const auto same = std::find_if(kinds.begin(), kinds.end(),
                                   [&](const auto& kind) { return groups[kind[0]] == groups[g]; });
    if (same == kinds.end())
      kinds.push_back({g});
    else
      same->push_back(g);
  }
  return kinds;
}
}  // namespace

LayoutCount LayoutCounter::CountFrom(size_t step, const Groups& sorted) {
  if (step == units_.size()) return FreeLayouts(sorted);
  const uint64_t hash = Memo::Hash(step, sorted);
  // Copied at once, as the pointer into counts would not outlast a later Add.
  if (const LayoutCount* known = memo_.Find(hash, step, sorted)) return *known;
  // Totals on the way back up are incomplete from here on and are stored all the same, so nothing
  // in the memo counts once tooLarge_ is set.
  if (memo_.counts.size() >= maxStates_) {
    tooLarge_ = true;
    return 0;
  }
  LayoutCount total = 0;
  const Groups carried = Carried(step, sorted);
  Groups next;
  Choices(step, sorted, Kinds(sorted), [&](const std::vector<char>& chosen, LayoutCount ways) {
    if (Place(step, sorted, carried, chosen, next))
      total += ways * CountFrom(step + 1, Sorted(next));
  });
  // Choices leaves out which copy goes where; Draw divides by the same factorial before it picks.
  total *= Factorial(units_[step].copies.size());  // the copies in any order
  memo_.Add(hash, step, sorted, total);
  return total;
}

std::optional<LayoutCount> LayoutCounter::Count() {
  // Comes before the size check: a contradiction among the rules makes 0 exact, however large the
  // problem is.
  if (impossible_) return 0;
  if (tooLarge_) return std::nullopt;
  const LayoutCount count = CountFrom(0, Sorted(start_));
  // Asked again, because the recursion itself may have hit the limit.
  if (tooLarge_) return std::nullopt;
  return count;
}

std::vector<int> LayoutCounter::Draw(TRandomSource& random) {
  std::vector<int> groupOf(learners_);
  // Unlike in CountFrom, the groups stay in their own order here, so that g remains the real group
  // number; only the lookups use sorted copies.
  Groups groups = start_, next;
  for (size_t step = 0; step < units_.size(); ++step) {
    const Unit& unit = units_[step];
    // Above zero at every step, since only choices with a positive weight are ever picked. After a
    // completed Count() these states are all in the memo.
    LayoutCount pick =
        UniformBelow(CountFrom(step, Sorted(groups)) / Factorial(unit.copies.size()), random);
    const std::vector<std::vector<size_t>> kinds = Kinds(groups);
    const Groups carried = Carried(step, groups);
    std::vector<char> picked;
    Choices(step, groups, kinds, [&](const std::vector<char>& chosen, LayoutCount ways) {
      if (!picked.empty() || !Place(step, groups, carried, chosen, next)) return;
      const LayoutCount weight = ways * CountFrom(step + 1, Sorted(next));
      // Walks the weights as stretches of a line: with weights 6 and 4, a pick of 7 passes the
      // first, leaves 1 and lands in the second.
      if (pick < weight)
        picked = chosen;
      else
        pick -= weight;
    });
    // As many groups of each kind as picked, any of them alike; the copies in any order.
    std::vector<size_t> into;
    // Only the number taken per kind matters in picked, which marks the first groups of each kind;
    // choosing those as they stand would favour low group numbers.
    for (const std::vector<size_t>& kind : kinds) {
      size_t taken = 0;
      for (size_t g : kind) taken += picked[g];
      std::vector<size_t> ofKind = kind;
      for (size_t i = 0; i < taken; ++i) into.push_back(random.ShuffleStep(ofKind, i));
    }
    for (size_t i = 0; i + 1 < into.size(); ++i) random.ShuffleStep(into, i);
    std::vector<char> chosen(groupCount_, 0);
    for (size_t copy = 0; copy < into.size(); ++copy) {
      chosen[into[copy]] = 1;
      for (int member : unit.copies[copy]) groupOf[member] = static_cast<int>(into[copy]);
    }
    // Computed anew for the groups really chosen, because next still holds whatever the last
    // candidate tried left there. It succeeds, as these groups have the same numbers as the picked
    // ones.
    Place(step, groups, carried, chosen, next);
    groups.swap(next);
  }
  // A count above zero means the places left add up to exactly the free learners, so placed stays
  // within the list and everyone gets a group.
  std::vector<int> learners = free_;
  for (size_t i = 0; i + 1 < learners.size(); ++i) random.ShuffleStep(learners, i);
  size_t placed = 0;
  for (size_t g = 0; g < groupCount_; ++g)
    for (int left = PlacesLeft(groups[g]); left > 0; --left)
      groupOf[learners[placed++]] = static_cast<int>(g);
  return groupOf;
}
