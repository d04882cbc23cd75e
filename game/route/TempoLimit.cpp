// TempoLimit: the sign shows its own limit, so label and rule never disagree.
#include "game/route/TempoLimit.h"

#include <string>

#include "engine/render/TextMesh.h"

namespace game {

void TempoLimit::Start() {
  if (vx::TextMesh* t = text.Get()) t->text = std::to_string(limit);
}

std::string TempoLimit::shownText() const {
  const vx::TextMesh* t = text.Get();
  return t ? t->text : std::string();
}

}  // namespace game
