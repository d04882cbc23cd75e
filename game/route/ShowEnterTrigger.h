// ShowEnterTrigger: keeps an object hidden until the bus drives into this trigger volume.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ShowEnterTrigger : public vx::Component {
 public:
  vx::Ref<vx::GameObject> showObject;  // authored

  void Start() override;
  void OnTriggerEnter(const vx::Collider& other) override;
};

}  // namespace game
