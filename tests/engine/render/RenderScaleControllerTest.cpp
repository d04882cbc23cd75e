// The automatic render scale: it steps down when frames are over budget, back up only with room
// to spare and after a cool-down, and holds still around the threshold (no pumping).
#include "engine/render/RenderScaleController.h"

#include <gtest/gtest.h>

#include <cmath>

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
  Feed(c, 30, 0.002f, 0.030f);  // a heavy moment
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

}  // namespace
}  // namespace vx
