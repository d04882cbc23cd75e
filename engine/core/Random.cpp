// The generator (a 64-bit PCG-like LCG with output mixing) and the game's draw conventions. The
// draws are written out here rather than using <random>'s distributions, whose results differ
// between standard libraries: a seed must give the same game everywhere.
#include "engine/core/Random.h"

#include <deque>

namespace vx {
namespace {
struct RandomState {
  uint64_t state = 0x853c49e6748fea9bULL;
  std::deque<int> ints;
  std::deque<float> floats;
};
RandomState& S() {
  static RandomState s;
  return s;
}
uint32_t Next32(uint64_t& state) {
  uint64_t old = state;
  state = old * 6364136223846793005ULL + 1442695040888963407ULL;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}
uint32_t Next32() { return Next32(S().state); }
// Uniform in [0, span) without modulo bias.
uint32_t Below(uint32_t span, uint64_t& state = S().state) {
  if (span <= 1) return 0;
  uint32_t threshold = (0u - span) % span;
  for (;;) {
    uint32_t r = Next32(state);
    if (r >= threshold) return r % span;
  }
}
}  // namespace

void Random::InitState(uint64_t seed) {
  RandomState& s = S();
  s.state = 0;
  Next32();
  s.state += seed;
  Next32();
}

uint64_t Random::State() { return S().state; }
void Random::SetState(uint64_t state) { S().state = state; }

int Random::Range(int a, int b) {
  RandomState& s = S();
  if (!s.ints.empty()) {
    int v = s.ints.front();
    s.ints.pop_front();
    return v;
  }
  if (a == b) return a;
  if (a < b) return a + static_cast<int>(Below(static_cast<uint32_t>(int64_t{b} - a)));
  return b + 1 + static_cast<int>(Below(static_cast<uint32_t>(int64_t{a} - b)));
}

float Random::Range(float a, float b) {
  RandomState& s = S();
  if (!s.floats.empty()) {
    float v = s.floats.front();
    s.floats.pop_front();
    return v;
  }
  // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
  float t = static_cast<float>(Below((1u << 24) + 1)) / static_cast<float>(1u << 24);
  float v = a + (b - a) * t;
  if (t >= 1.0f) v = b;
  return v;
}

float Random::value() { return Range(0.0f, 1.0f); }

float Random::CosmeticRange(float a, float b) {
  RandomState& s = S();
  if (!s.floats.empty()) {
    float v = s.floats.front();
    s.floats.pop_front();
    return v;
  }
  static uint64_t cosmetic = 0x2545f4914f6cdd1dULL;
  float t = static_cast<float>(Below((1u << 24) + 1, cosmetic)) / static_cast<float>(1u << 24);
  float v = a + (b - a) * t;
  if (t >= 1.0f) v = b;
  return v;
}

void Random::QueueInts(std::initializer_list<int> values) {
  for (int v : values) S().ints.push_back(v);
}
void Random::QueueFloats(std::initializer_list<float> values) {
  for (float v : values) S().floats.push_back(v);
}
void Random::ClearQueues() {
  S().ints.clear();
  S().floats.clear();
}

}  // namespace vx
