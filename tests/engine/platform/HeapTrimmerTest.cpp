// HeapTrimmer: trims a few frames after a scene swap and once more when the scene has settled,
// never in other frames; and a trim really gives freed heap pages back to the system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/HeapTrimmer.h"

namespace vx {
namespace {

TEST(HeapTrimmerTest, TrimsOnceAfterEachSwapAndNeverInSteadyFrames) {
  HeapTrimmer t;
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(t.AfterFrame(0)) << "a steady frame trimmed";
  // Swap: trims on the frame kFramesAfterSwap frames later, then not again.
  int trimmedAt = -1;
  for (int i = 0; i < 20; ++i)
    if (t.AfterFrame(1) && trimmedAt < 0) trimmedAt = i;
  EXPECT_EQ(trimmedAt, HeapTrimmer::kFramesAfterSwap);
  EXPECT_EQ(t.trims(), 1);
  // A second swap while one is due waits for the later one: one trim for both.
  EXPECT_FALSE(t.AfterFrame(2));
  EXPECT_FALSE(t.AfterFrame(3));
  int frames = 0;
  while (!t.AfterFrame(3) && frames < 20) ++frames;
  EXPECT_EQ(frames, HeapTrimmer::kFramesAfterSwap - 1);
  EXPECT_EQ(t.trims(), 2);
}

TEST(HeapTrimmerTest, TrimsAgainOnceTheSceneHasSettled) {
  HeapTrimmer t;
  std::vector<int> trimmedAt;
  for (int i = 0; i < 2000; ++i)
    if (t.AfterFrame(1)) trimmedAt.push_back(i);
  EXPECT_EQ(trimmedAt, (std::vector<int>{HeapTrimmer::kFramesAfterSwap, HeapTrimmer::kFramesSettled}));
  // A swap before the second trim starts both again.
  HeapTrimmer u;
  trimmedAt.clear();
  for (int i = 0; i < 2000; ++i)
    if (u.AfterFrame(i < 100 ? 1 : 2)) trimmedAt.push_back(i);
  EXPECT_EQ(trimmedAt, (std::vector<int>{HeapTrimmer::kFramesAfterSwap, 100 + HeapTrimmer::kFramesAfterSwap,
                                         100 + HeapTrimmer::kFramesSettled}));
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Small blocks freed below one still held stay resident in glibc's heap until trimmed (ASan's
// allocator is not glibc's: skipped there).
TEST(HeapTrimmerTest, TrimGivesFreedPagesBack) {
  constexpr size_t kBlock = 4000, kCount = 16000;  // ~64 MB, below the mmap threshold each
  std::vector<char*> blocks;
  blocks.reserve(kCount);
  for (size_t i = 0; i < kCount; ++i) {
    auto* b = static_cast<char*>(std::malloc(kBlock));
    for (size_t k = 0; k < kBlock; k += 512) b[k] = static_cast<char>(k);  // resident
    blocks.push_back(b);
  }
  char* pin = static_cast<char*>(std::malloc(kBlock));  // keeps the heap's top from shrinking
  pin[0] = 1;
  for (char* b : blocks) std::free(b);
  const long long returned = HeapTrimmer::TrimNow();
  EXPECT_GT(returned, 32LL << 20) << "bytes given back: " << returned;
  std::free(pin);
}

// In play the heap is trimmed once it holds much more than a second after the last trim, within
// a second's frames, but not more often than the gap between trims in play allows.
TEST(HeapTrimmerTest, TrimsInPlayWhenFreedHeapPilesUp) {
  HeapTrimmer t;
  for (int i = 0; i <= HeapTrimmer::kFramesSettled; ++i) t.AfterFrame(1);
  ASSERT_EQ(t.trims(), 2);
  for (int i = 0; i < 10 * HeapTrimmer::kCheckEvery; ++i) EXPECT_FALSE(t.AfterFrame(1)) << "nothing piled up, frame " << i;

  // ~64 MB of small blocks, resident, then freed below a pin that keeps the heap's top.
  auto pileUp = [] {
    constexpr size_t kBlock = 4000, kCount = 16000;
    std::vector<char*> blocks;
    blocks.reserve(kCount);
    for (size_t i = 0; i < kCount; ++i) {
      auto* b = static_cast<char*>(std::malloc(kBlock));
      for (size_t k = 0; k < kBlock; k += 512) b[k] = static_cast<char>(k);
      blocks.push_back(b);
    }
    char* pin = static_cast<char*>(std::malloc(kBlock));
    pin[0] = 1;
    for (char* b : blocks) std::free(b);
    return pin;
  };
  char* pin = pileUp();
  int frames = 0;
  while (!t.AfterFrame(1) && frames < 2 * HeapTrimmer::kCheckEvery) ++frames;
  EXPECT_LT(frames, HeapTrimmer::kCheckEvery) << "no trim within a second's frames";
  EXPECT_EQ(t.trims(), 3);
  EXPECT_GT(t.lastReturned(), 32LL << 20);
  // Piling up again at once waits for the gap between trims in play.
  for (int i = 0; i < 2 * HeapTrimmer::kCheckEvery; ++i) EXPECT_FALSE(t.AfterFrame(1));
  char* pin2 = pileUp();
  frames = 2 * HeapTrimmer::kCheckEvery;
  while (!t.AfterFrame(1) && frames < 2 * HeapTrimmer::kPlayGap) ++frames;
  EXPECT_GE(frames, HeapTrimmer::kPlayGap - 1) << "trimmed before the gap was over";
  EXPECT_LT(frames, HeapTrimmer::kPlayGap + HeapTrimmer::kCheckEvery);
  EXPECT_EQ(t.trims(), 4);
  std::free(pin2);
  std::free(pin);
}
#endif

}  // namespace
}  // namespace vx
