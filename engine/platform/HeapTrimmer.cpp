// HeapTrimmer: malloc_trim(0) releases free pages inside every arena, not only the heap's top.
#include "engine/platform/HeapTrimmer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vx {

// Read without stdio: a FILE is a heap allocation, and this runs inside a frame.
long long HeapTrimmer::ResidentBytes() {
  char text[128] = {};
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  long pages = 0, resident = 0;
  if (n <= 0 || std::sscanf(text, "%ld %ld", &pages, &resident) != 2) return 0;
  return static_cast<long long>(resident) * sysconf(_SC_PAGESIZE);
}

long long HeapTrimmer::TrimNow() {
#if defined(__GLIBC__)
  const long long before = ResidentBytes();
  malloc_trim(0);
  const long long after = ResidentBytes();
  return before > after ? before - after : 0;
#else
  return 0;
#endif
}

bool HeapTrimmer::AfterFrame(uint64_t sceneActivations) {
  if (sceneActivations != seen_) {
    seen_ = sceneActivations;
    countdown_ = kFramesAfterSwap;  // a swap while one is due starts the wait again
    settledDue_ = true;
  }
  if (countdown_ >= 0) {
    if (countdown_-- > 0) return false;
    if (settledDue_) {
      settledDue_ = false;
      countdown_ = kFramesSettled - kFramesAfterSwap - 1;
    }
  } else {
    // In play: only when the resident size has grown well past where it stood a second after
    // the last trim, and not more often than every kPlayGap frames. The frames take much of
    // what a trim gives back again within a second or two (the driver cycles through its freed
    // blocks), so trimming often would only fault the same pages in anew.
    ++sincePlayTrim_;
    if (++sinceCheck_ < kCheckEvery) return false;
    sinceCheck_ = 0;
    if (!trimmedOnce_) return false;
    const long long resident = ResidentBytes();
    if (rebase_) {
      residentBase_ = resident;
      rebase_ = false;
      return false;
    }
    if (resident < residentBase_ + kRegrowth || sincePlayTrim_ < kPlayGap) return false;
    sincePlayTrim_ = 0;
  }
  lastReturned_ = TrimNow();
  totalReturned_ += lastReturned_;
  ++trims_;
  trimmedOnce_ = rebase_ = true;
  sinceCheck_ = 0;
  return true;
}

}  // namespace vx
