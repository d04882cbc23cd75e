// The draw conventions of the game's random numbers.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace vx::test {
namespace {

// Pins down what the static Random calls return: the ends of ranges, the seeded sequence, queued
// results and cosmetic draws. State and queues are shared by the whole process, so each test seeds
// before it draws, and queued values must be used up or cleared. The first test compares the set
// of values seen, which catches a value outside the range as well as one that never comes.
TEST(RandomDraws, WholeNumberRanges) {
  struct Case {
    int a, b;
    std::set<int> expected;
  };
  const Case cases[] = {
      {0, 3, {0, 1, 2}},  // includes a, excludes b
      {5, 2, {3, 4, 5}},  // a > b: b + 1 ... a
      {4, 4, {4}},        // a == b: a
      {-2, 1, {-2, -1, 0}},
  };
  Random::InitState(42);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.a, c.b));
    EXPECT_EQ(seen, c.expected) << "Range(" << c.a << ", " << c.b << ")";
  }
}

TEST(RandomDraws, FloatDrawsStayWithinBothEnds) {
  Random::InitState(7);
  // Both start outside the range on the wrong side, so the first draw replaces them.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Range(0.8f, 1.2f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.8f);
  EXPECT_LE(hi, 1.2f);
  // 0.001 is 1/400 of the range, so about 50 of the 20000 draws should land this close to each
  // end.
  EXPECT_LT(lo, 0.801f);
  EXPECT_GT(hi, 1.199f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomDraws, SameSeedSameSequenceAndQueuedResultsComeFirst) {
  Random::InitState(99);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1000));
  Random::InitState(99);
  std::vector<int> second;
  for (int i = 0; i < 10; ++i) second.push_back(Random::Range(0, 1000));
  EXPECT_EQ(first, second);
  Random::QueueInts({3, 1});
  Random::QueueFloats({0.25f});
  // Whole numbers and floats queue separately: the float draw in between leaves 1 next in line.
  EXPECT_EQ(Random::Range(0, 100), 3);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.25f);
  EXPECT_EQ(Random::Range(0, 100), 1);
  Random::ClearQueues();
}

// A replay puts the state back and draws the same again; cosmetic draws never move it.
TEST(RandomDraws, TheStateCanBePutBackAndCosmeticDrawsLeaveItAlone) {
  Random::InitState(5);
  const uint64_t start = Random::State();
  const int first = Random::Range(0, 1000000);
  Random::SetState(start);
  EXPECT_EQ(Random::Range(0, 1000000), first);
  const uint64_t now = Random::State();
  std::set<float> seen;
  for (int i = 0; i < 200; ++i) {
    const float v = Random::CosmeticRange(-0.05f, 0.05f);
    EXPECT_GE(v, -0.05f);
    EXPECT_LE(v, 0.05f);
    seen.insert(v);
  }
  EXPECT_EQ(Random::State(), now);
  EXPECT_GT(seen.size(), 100u) << "still random";
  Random::QueueFloats({0.04f});
  // Cosmetic draws take from the same float queue as Range.
  EXPECT_EQ(Random::CosmeticRange(-0.05f, 0.05f), 0.04f) << "tests can still choose";
}

}  // namespace
}  // namespace vx::test
