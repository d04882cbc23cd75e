// HeapTrimmer: gives the heap's freed pages back to the system a few frames after a scene swap.
// glibc keeps what a process frees (its arenas, the rasteriser's threads' too) as resident
// memory; a scene swap frees tens of MB at once, and the GL objects of the old scene go only on
// the next rendered frames. A second trim follows once the new scene has settled: its first
// seconds (shader warm-up, the first camera moves, one-off texts) free a few MB more. Other frames
// never trim: it walks the whole heap.
#pragma once

#include <cstdint>

namespace vx {

class HeapTrimmer {
 public:
  static constexpr int kFramesAfterSwap = 3;  // the old scene's GL objects are deleted by then
  static constexpr int kFramesSettled = 300;  // the second trim: some five seconds into the scene

  // Once per frame, after it is presented, with the runtime's count of scene activations.
  // True on the frame it trimmed.
  bool AfterFrame(uint64_t sceneActivations);
  // Trims now; answers the resident bytes that went back (0 where the C library cannot).
  static long long TrimNow();

  int trims() const { return trims_; }
  // Resident bytes returned by the last trim, and by all of them.
  long long lastReturned() const { return lastReturned_; }
  long long totalReturned() const { return totalReturned_; }

 private:
  uint64_t seen_ = 0;
  int countdown_ = -1;  // frames until the next trim; -1: none due
  bool settledDue_ = false;  // the second trim still follows the first
  int trims_ = 0;
  long long lastReturned_ = 0, totalReturned_ = 0;
};

}  // namespace vx
