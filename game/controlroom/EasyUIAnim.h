// EasyUIAnim: a pulsing scale between two bounds on both screen axes.
#pragma once

#include "engine/core/Component.h"

namespace game {

class EasyUIAnim : public vx::Component {
 public:
  bool sizeAnimation = true;  // the pulse runs
  float minScale = 0.95f;
  float maxScale = 1.05f;
  float speed = 0.2f;          // scale units per second

  void Start() override;
  void Update() override;
  float scale() const { return scale_; }

 private:
  float scale_ = 0;
  int dir_ = 1;  // +1 growing, -1 shrinking
};

}  // namespace game
