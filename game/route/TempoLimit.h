// TempoLimit: a speed-limit sign. Its posted limit (lm/h) is what a speed camera enforces, and
// the sign's 3D label shows it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class TextMesh;
}

namespace game {

class TempoLimit : public vx::Component {
 public:
  int limit = 0;                 // authored: lm/h
  vx::Ref<vx::TextMesh> text;    // authored: the label on the sign

  void Start() override;
  int GetLimit() const { return limit; }
  std::string shownText() const;  // what the sign's label reads
};

}  // namespace game
