// SpawnAlien: a point beside the road that drops aliens while it is enabled — at random, at
// most one every 0.4 s, more often for a rich company. Each alien is handed this point's speed
// camera, which photographs it when the bus runs it over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/route/Blitzer.h"

namespace game {


class AlienPool;

class SpawnAlien : public vx::Component {
 public:
  vx::Ref<Blitzer> blitzer;  // authored: handed to every alien dropped here
  vx::Ref<AlienPool> pool;   // authored, optional: where the copies come from (else each is built)

  static constexpr float kLockSeconds = 0.4f;
  static constexpr float kDropHeight = 4.5f;
  static constexpr int kRichMoney = 100000;

  void Update() override;  // the draw, and a drop on a 1
  void UnlockSpawn();

  bool spawnIsLocked() const { return spawnIsLocked_; }
  // The upper bound (excluded) of the per-frame draw for a company with `money`.
  static int DrawBound(int money) { return money < kRichMoney ? 25 : 15; }

 private:
  bool spawnIsLocked_ = false;
};

}  // namespace game
