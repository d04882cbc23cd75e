// PlaySoundOnEnter: plays a sound of the catalogue when the bus model enters this trigger volume.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class PlaySoundOnEnter : public vx::Component {
 public:
  std::string soundID;  // authored: a sound name of the catalogue

  void OnTriggerEnter(const vx::Collider& other) override;
};

}  // namespace game
