// Whether the display paces the frames, judged from swap intervals.
#include "engine/platform/FramePacing.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vx {
namespace {

// Feeds made-up swap intervals into FramePacing and checks its verdict on whether the display sets
// the frame rate. The order is Reset with refresh rate and vsync, then kWindow calls of
// AddSwapInterval, then reading judged() and displayPaces().
TEST(FramePacing, SwapsOnWholeRefreshPeriodsArePacedOthersAreNot) {
  struct Case {
    const char* what;
    bool vsync;
    float refresh;
    // Gives the i-th interval in seconds; the lambdas capture nothing, so they convert to this
    // plain function pointer.
    float (*interval)(int i);
    bool paced;
  } cases[] = {
      {"60 Hz display, short frames", true, 60, [](int i) { return 1 / 60.0f + (i % 3) * 0.0003f; }, true},
      {"60 Hz display, a frame now and then takes two periods", true, 60,
       [](int i) { return (i % 5 == 0 ? 2 : 1) / 60.0f; }, true},
      {"virtual display: swaps return at once", true, 60, [](int) { return 0.004f; }, false},
      {"virtual display: slow frames of any length", true, 60,
       [](int i) {
         // The multiplication scatters i, so lengths spread from 18 ms to just under 38 ms without
         // settling on multiples of 16.7 ms.
         uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
         return 0.018f + static_cast<float>(h % 1000) * 0.00002f;
       },
       false},
      {"vsync off", false, 60, [](int) { return 1 / 60.0f; }, false},
      {"refresh rate unknown", true, 0, [](int) { return 1 / 60.0f; }, false},
  };
  for (const Case& c : cases) {
    FramePacing p;
    p.Reset(c.refresh, c.vsync);
    for (int i = 0; i < FramePacing::kWindow; ++i) p.AddSwapInterval(c.interval(i));
    EXPECT_TRUE(p.judged()) << c.what;
    EXPECT_EQ(p.displayPaces(), c.paced) << c.what;
  }
}

TEST(FramePacing, UnjudgedUntilAWindowIsFull) {
  FramePacing p;
  p.Reset(60, true);
  // One interval short of a full window: even perfect 60 Hz swaps give no verdict until the next
  // one arrives.
  for (int i = 0; i < FramePacing::kWindow - 1; ++i) p.AddSwapInterval(1 / 60.0f);
  EXPECT_FALSE(p.judged());
  EXPECT_FALSE(p.displayPaces());
  p.AddSwapInterval(1 / 60.0f);
  EXPECT_TRUE(p.displayPaces());
}

}  // namespace
}  // namespace vx
