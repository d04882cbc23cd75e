// IntroSequence: the intro scene's authored sequence — a bus flies through the starfield towards
// the camera while the title fades in; it starts the intro music and, at the end, the menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class CameraIntro;

class IntroSequence : public vx::Component {
 public:
  vx::Ref<CameraIntro> cameraIntro;
  vx::Ref<vx::Transform> bus;          // flies from flightFrom to flightTo
  vx::Ref<vx::CanvasGroup> title;      // fades in while the bus passes
  vx::Vec3 flightFrom{-40, -8, 70}, flightTo{0.5f, -0.3f, 2.5f};
  float musicAt = 0.2f;    // seconds after the start
  float titleAt = 1.5f;
  float flightSeconds = 5.5f;
  float menuAt = 8.0f;     // the whole intro; the skip button ends it early

  void Start() override;
  void Update() override;
  float elapsed() const { return elapsed_; }

 private:
  vx::Sequence Run();
  float elapsed_ = 0;
};

}  // namespace game
