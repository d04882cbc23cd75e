// ToggleGroup: keeps at most one of its toggles on; switching one on switches the others off
// (each reporting its change).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {

class Toggle;

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;  // false: clicking the toggle that is on keeps it on

  // Called by Toggle.
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyOn(Toggle* t);
  Toggle* ActiveToggle() const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace vx
