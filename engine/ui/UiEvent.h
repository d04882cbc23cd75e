// UiEvent: a list of callbacks a control raises (onClick, onValueChanged, ...). Listeners may
// add listeners or raise the same event again while it runs (toggles set from their own
// handlers do), so each Invoke walks a copy of the list taken when it started.
#pragma once

#include <functional>
#include <vector>

namespace vx {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  // Runs every listener in order of adding.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    auto copy = listeners_;
    for (auto& fn : copy) fn(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace vx
