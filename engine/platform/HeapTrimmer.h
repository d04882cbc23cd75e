// HeapTrimmer: gives the heap's freed pages back to the system a few frames after a scene swap.
// glibc keeps what a process frees (its arenas, the rasteriser's threads' too) as resident
// memory; a scene swap frees tens of MB at once, and the GL objects of the old scene go only on
// the next rendered frames. A second trim follows once the new scene has settled: its first
// seconds (shader warm-up, the first camera moves, one-off texts) free a few MB more. In play, the
// resident size is looked at once a second, and the heap trimmed (every kPlayGap frames at most,
// half a minute at 60 fps) when it has grown by kRegrowth since a second after the last trim: on
// a drive freed heap piles up (some 25 MB in a minute on a route, most of it the GL driver's).
// Other frames never trim.
#pragma once

#include <cstdint>

namespace vx {

class HeapTrimmer {
 public:
  static constexpr int kFramesAfterSwap = 3;  // the old scene's GL objects are deleted by then
  static constexpr int kFramesSettled = 300;  // the second trim: some five seconds into the scene
  static constexpr int kCheckEvery = 60;       // frames between looks at the resident size
  static constexpr long long kRegrowth = 12LL << 20;
  static constexpr int kPlayGap = 1800;        // frames between trims in play, at least

  // Once per frame, after it is presented, with the runtime's count of scene activations.
  // True on the frame it trimmed.
  bool AfterFrame(uint64_t sceneActivations);
  // Trims now; answers the resident bytes that went back (0 where the C library cannot).
  static long long TrimNow();
  // The process's resident bytes (0 where unknown), read without allocating.
  static long long ResidentBytes();

  int trims() const { return trims_; }
  // Resident bytes returned by the last trim, and by all of them.
  long long lastReturned() const { return lastReturned_; }
  long long totalReturned() const { return totalReturned_; }

 private:
  uint64_t seen_ = 0;
  int countdown_ = -1;  // frames until the next trim; -1: none due
  bool settledDue_ = false;  // the second trim still follows the first
  int sinceCheck_ = 0, sincePlayTrim_ = kPlayGap;
  bool trimmedOnce_ = false, rebase_ = false;  // rebase_: the next look sets residentBase_
  long long residentBase_ = 0;  // the resident size a second after the last trim
  int trims_ = 0;
  long long lastReturned_ = 0, totalReturned_ = 0;
};

}  // namespace vx
