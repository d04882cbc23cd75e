// Wait conditions of timed sequences, read against the runtime's clocks.
#include "engine/core/Sequence.h"

#include "engine/core/Time.h"

namespace vx {

// Await objects write into the coroutine's promise what they wait for and the clock value or frame
// that ends it. Ready tests that record against the clocks its caller passes in, and a finished or
// empty sequence counts as ready.
bool Sequence::Ready(double time, double unscaledTime, uint64_t frame) const {
  if (Done()) return true;
  const promise_type& p = handle_.promise();
  switch (p.wait) {
    case WaitKind::None:
      return true;
    case WaitKind::ScaledTime:
      return time >= p.wakeAt;
    case WaitKind::RealTime:
      return unscaledTime >= p.wakeAt;
    case WaitKind::Frame:
      return frame > p.afterFrame;
    case WaitKind::Predicate:
      // An empty predicate is never ready, so such a wait does not end by itself.
      return p.predicate && p.predicate();
  }
  return true;
}

void Seconds::await_suspend(Sequence::Handle h) const {
  h.promise().wait = WaitKind::ScaledTime;
  // The deadline is fixed at suspension: at time 10.0, Seconds(0.5f) wakes at 10.5.
  h.promise().wakeAt = Time::timeAsDouble() + seconds;
}

void RealSeconds::await_suspend(Sequence::Handle h) const {
  h.promise().wait = WaitKind::RealTime;
  h.promise().wakeAt = Time::unscaledTimeAsDouble() + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  h.promise().wait = WaitKind::Frame;
  h.promise().afterFrame = Time::frameCount();
}

void Until::await_suspend(Sequence::Handle h) const {
  h.promise().wait = WaitKind::Predicate;
  h.promise().predicate = predicate;
}

}  // namespace vx
