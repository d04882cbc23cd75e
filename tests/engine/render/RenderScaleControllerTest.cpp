// The automatic render scale: it steps down when frames are over budget, back up only with room
// to spare and after a cool-down, tries a step up now and then where its model is wrong, and
// holds still around the threshold (no pumping).
#include "engine/render/RenderScaleController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vx {
namespace {

constexpr float kBudget = 1.0f / 60;

// Feeds `frames` frames whose work grows with the square of the scale: fixed + pixels * s².
void Feed(RenderScaleController& c, int frames, float fixed, float pixels) {
  for (int i = 0; i < frames; ++i) c.AddFrame(fixed + pixels * c.scale() * c.scale());
}

TEST(RenderScaleController, FixedScaleIsClampedAndIgnoresFrameTimes) {
  struct Case {
    float set, want;
  } cases[] = {{1, 1}, {0.75f, 0.75f}, {0.2f, 0.5f}, {3, 1}};
  for (const Case& k : cases) {
    RenderScaleController c;
    c.Set(k.set);
    EXPECT_FALSE(c.isAuto());
    Feed(c, 300, 0.05f, 0);  // far over budget
    EXPECT_FLOAT_EQ(c.scale(), k.want) << k.set;
  }
}

TEST(RenderScaleController, AutoFindsAScaleThatFitsAndStaysThere) {
  RenderScaleController c;
  c.Set(-1);
  ASSERT_TRUE(c.isAuto());
  EXPECT_FLOAT_EQ(c.scale(), 1);
  // 3 ms fixed + 20 ms of pixels at scale 1: fits at s² <= (16.7 - 3) / 20, s ≈ 0.83.
  Feed(c, 60, 0.003f, 0.020f);
  EXPECT_LT(c.scale(), 0.85f);
  EXPECT_GE(c.scale(), 0.5f);
  // Settled: over ten seconds it changes at most once more and every later frame is in budget.
  float settled = 0;
  int changes = 0;
  for (int i = 0; i < 600; ++i) {
    const float before = c.scale();
    Feed(c, 1, 0.003f, 0.020f);
    changes += c.scale() != before;
    if (i > 300) {
      settled = c.scale();
      EXPECT_LE(0.003f + 0.020f * settled * settled, kBudget * 1.05f);
    }
  }
  EXPECT_LE(changes, 1) << "the scale pumps";
}

TEST(RenderScaleController, NeverBelowHalfScale) {
  RenderScaleController c;
  c.Set(-1);
  Feed(c, 600, 0.030f, 0.030f);  // even the fixed part is over budget
  EXPECT_FLOAT_EQ(c.scale(), RenderScaleController::kMin);
}

TEST(RenderScaleController, StepsBackUpOnlyAfterTheCoolDownWhenThereIsRoom) {
  RenderScaleController c;
  c.Set(-1);
  Feed(c, 2 * RenderScaleController::kWindow, 0.002f, 0.030f);  // a heavy second
  const float low = c.scale();
  ASSERT_LT(low, 1);
  Feed(c, RenderScaleController::kUpCooldown - 40, 0.002f, 0.005f);  // light again, still cooling down
  EXPECT_FLOAT_EQ(c.scale(), low);
  Feed(c, 900, 0.002f, 0.005f);
  EXPECT_FLOAT_EQ(c.scale(), 1) << "light frames bring full scale back";
}

TEST(RenderScaleController, ASingleSpikeDoesNotChangeTheScale) {
  RenderScaleController c;
  c.Set(-1);
  for (int i = 0; i < 300; ++i) c.AddFrame(i % 29 == 0 ? 0.1f : 0.010f);
  EXPECT_FLOAT_EQ(c.scale(), 1);
}

TEST(RenderScaleController, AHitchOfHalfASecondChangesNothing) {
  RenderScaleController c;
  c.Set(-1);
  Feed(c, 300, 0.002f, 0.008f);
  // A load, or another program's burst: the scale stays put through it and after.
  for (int i = 0; i < RenderScaleController::kWindow + 600; ++i) {
    c.AddFrame(i < RenderScaleController::kWindow ? 0.032f : 0.010f);
    ASSERT_FLOAT_EQ(c.scale(), 1) << "frame " << i;
  }
}

// Frames whose cost the square-of-the-scale model gets wrong: below full scale the picture's
// offscreen pass costs about what the smaller picture saves (a software rasteriser that is not
// held up by pixels), or a step up crosses a cliff. `cost(scale, frame)` in seconds.
template <typename Cost>
std::vector<float> Drive(RenderScaleController& c, int frames, Cost cost) {
  std::vector<float> scales;
  for (int i = 0; i < frames; ++i) {
    c.AddFrame(cost(c.scale(), i));
    scales.push_back(c.scale());
  }
  return scales;
}

int Changes(const std::vector<float>& scales) {
  int n = 0;
  for (size_t i = 1; i < scales.size(); ++i) n += scales[i] != scales[i - 1];
  return n;
}

TEST(RenderScaleController, AStepDownThatStopsPayingIsTriedBackUp) {
  // A heavy two seconds steps the scale down (and the step pays while they last); then the frames
  // cost 13 ms at full scale and 13.3 below it, which the model takes for 16 ms one step up.
  RenderScaleController c;
  c.Set(-1);
  const auto scales = Drive(c, 60 * 60, [](float s, int frame) {
    if (frame < 120) return 0.002f + 0.030f * s * s;
    return s < 0.999f ? 0.0133f : 0.013f;
  });
  EXPECT_LT(scales[119], 1) << "the heavy part stepped down";
  EXPECT_FLOAT_EQ(c.scale(), 1) << "full scale is back within a minute";
}

TEST(RenderScaleController, TriedStepsThatDoNotFitAreUndoneAndTriedLessOften) {
  // Fits at 0.9 with room (12 ms); anything above costs 18 ms.
  RenderScaleController c;
  c.Set(-1);
  const auto scales = Drive(c, 120 * 60, [](float s, int) { return s > 0.901f ? 0.018f : 0.012f; });
  EXPECT_FLOAT_EQ(c.scale(), 0.9f);
  int over = 0;
  for (float s : scales) over += s > 0.901f;
  const std::vector<float> lastMinute(scales.begin() + 60 * 60, scales.end());
  EXPECT_LE(Changes(lastMinute), 2) << "tries back off";
  // Each try is one window at the larger scale (and the start, before the first step down).
  EXPECT_LE(over, 8 * RenderScaleController::kWindow);
}

// A scene as the controller sees it: `frames` frames of fixed + pixels * s² seconds, each
// varied by up to ±jitter (a fixed pseudo-random sequence).
struct Phase {
  int frames;
  float fixed, pixels, jitter = 0;
};
struct Sequence {
  std::string name;
  std::vector<Phase> phases;
  float lowest, highest;  // where the scale ends
  int maxChanges;         // in the last phase
};

TEST(RenderScaleController, SequencesOfFrameTimes) {
  const Sequence cases[] = {
      // Just over budget at full scale (17.5 ms): one step down, not held at 57 fps.
      {"slightly over", {{600, 0.002f, 0.0155f}}, 0.85f, 0.95f, 1},
      // The UI costs the frame, the 3D pass little: one trial step, taken back, then held.
      {"ui bound", {{900, 0.024f, 0.002f}}, 1, 1, 2},
      {"ui bound, noisy", {{900, 0.024f, 0.002f, 0.15f}}, 1, 1, 2},
      // After a UI-bound scene, a heavy 3D one (other frame times): it steps down after all.
      {"ui then 3d", {{600, 0.024f, 0.002f}, {600, 0.003f, 0.030f}}, 0.5f, 0.7f, 2},
      // Heavy, then light: back to full scale.
      {"heavy then light", {{300, 0.002f, 0.030f}, {900, 0.002f, 0.006f}}, 1, 1, 8},
      // Around a fitting scale with ±10 % noise: it settles and does not pump.
      {"noisy fit", {{300, 0.003f, 0.020f, 0.1f}, {1200, 0.003f, 0.020f, 0.1f}}, 0.7f, 0.85f, 1},
      // Comfortably in budget from the start: never touched.
      {"in budget", {{900, 0.004f, 0.009f, 0.1f}}, 1, 1, 0},
  };
  for (const Sequence& k : cases) {
    RenderScaleController c;
    c.Set(-1);
    uint32_t rng = 12345;
    int changes = 0;
    for (size_t p = 0; p < k.phases.size(); ++p) {
      const Phase& ph = k.phases[p];
      const bool last = p + 1 == k.phases.size();
      for (int i = 0; i < ph.frames; ++i) {
        rng = rng * 1664525u + 1013904223u;
        const float noise = 1 + ph.jitter * (static_cast<float>(rng >> 8) / static_cast<float>(1u << 24) * 2 - 1);
        const float before = c.scale();
        c.AddFrame((ph.fixed + ph.pixels * before * before) * noise);
        if (last) changes += c.scale() != before;
      }
    }
    EXPECT_GE(c.scale(), k.lowest - 1e-4f) << k.name;
    EXPECT_LE(c.scale(), k.highest + 1e-4f) << k.name;
    EXPECT_LE(changes, k.maxChanges) << k.name;
    // Whatever it settles at is a whole step.
    EXPECT_NEAR(c.scale() / RenderScaleController::kStep, std::round(c.scale() / RenderScaleController::kStep), 1e-3f) << k.name;
  }
}

TEST(RenderScaleController, HoldsFullScaleOnceLoweringDidNotHelp) {
  RenderScaleController c;
  c.Set(-1);
  Feed(c, 3 * RenderScaleController::kWindow, 0.024f, 0.002f);  // two windows over, then the check
  EXPECT_FLOAT_EQ(c.scale(), 1);
  EXPECT_FLOAT_EQ(c.floorScale(), 1) << "held after the useless step";
  // A fixed setting forgets what automatic mode learnt.
  c.Set(-1);
  EXPECT_FLOAT_EQ(c.floorScale(), RenderScaleController::kMin);
}

TEST(RenderScaleController, StepsDownWhenTheMedianIsOverTheBudgetAtAll) {
  RenderScaleController c;
  c.Set(-1);
  Feed(c, RenderScaleController::kWindow, 0, kBudget * 1.02f);  // 2 % over: 59 fps is not 60
  EXPECT_FLOAT_EQ(c.scale(), 1) << "half a second over is not yet a reason";
  Feed(c, RenderScaleController::kWindow, 0, kBudget * 1.02f);
  EXPECT_LT(c.scale(), 1);
  RenderScaleController d;
  d.Set(-1);
  Feed(d, RenderScaleController::kWindow * 10, 0, kBudget * 0.98f);  // 2 % under: left alone
  EXPECT_FLOAT_EQ(d.scale(), 1);
}

}  // namespace
}  // namespace vx
