// InstantiateOnClick: the button on its object creates a copy of a template under `parent` —
// only one: no copy while a scene object of the template's name exists.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class InstantiateOnClick : public vx::Component {
 public:
  std::string prefab;               // authored: a template name
  vx::Ref<vx::GameObject> parent;   // authored

  void Start() override;
  void InstantiatePrefab();
};

}  // namespace game
