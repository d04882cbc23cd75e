// Exhaust: the bus's exhaust bubbles; the particle limit follows the bus's speed, so the faster
// the bus, the more bubbles trail behind it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class Bus;

class Exhaust : public vx::Component {
 public:
  // The particle store is sized for this many at start, so a changing limit never allocates.
  static constexpr int kReserve = 512;

  void Start() override;
  void Update() override;

 private:
  vx::Ref<Bus> bus;
  vx::Ref<vx::ParticleSystem> exhaustBubbles;
};

}  // namespace game
