// ActionOnCollision: a trigger volume that runs its authored actions when a body with the
// authored tag enters it (the body's own object when it has one, else the collider's).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ActionOnCollision : public vx::Component {
 public:
  std::vector<std::function<void()>> actionEvent;  // authored
  std::string otherTag;                            // authored

  void OnTriggerEnter(const vx::Collider& other) override;
};

}  // namespace game
