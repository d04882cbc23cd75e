// Timed sequences as C++20 coroutines. A component starts one with StartSequence(); it runs at
// once up to its first wait and is resumed after Update of the frame its wait ends in:
//   co_await Seconds(0.5f);   scaled time (never ends while the time scale is 0)
//   co_await RealSeconds(1);  unscaled time
//   co_await NextFrame();
//   co_await Until([&] { return done; });
// A sequence stops for good when its component is destroyed or its object deactivated.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace vx {

enum class WaitKind { None, ScaledTime, RealTime, Frame, Predicate };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;        // time or unscaled time, by wait kind
    uint64_t afterFrame = 0;  // for Frame: resume in a later frame than this
    std::function<bool()> predicate;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  // Whether the current wait is over, given the clocks and frame number.
  bool Ready(double time, double unscaledTime, uint64_t frame) const;
  void Resume() {
    if (!Done()) handle_.resume();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct RealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct Until {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate && predicate(); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace vx
