// BusGarage: the copy on the turntable is a display piece: its body does not simulate and its
// own camera stays off, so the garage view is the room camera's.
#include "game/company/BusGarage.h"

#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/Global.h"

namespace game {

void BusGarage::Update() { transform()->Rotate({0, rotateSpeed * vx::Time::deltaTime(), 0}); }

void BusGarage::ShowBus(int busNr) {
  if (vx::GameObject* old = bus.Get()) {
    old->SetActive(false);  // destruction waits for the end of the frame; hide it at once
    vx::Destroy(old);
  }
  bus.Reset();
  Global* g = Global::inst.Get();
  if (!g || busNr < 0 || busNr >= static_cast<int>(g->busTypes.size())) return;
  vx::GameObject* model = vx::Instantiate(g->busTypes[static_cast<size_t>(busNr)].prefab.name, {},
                                          vx::Quat::Identity(), gameObject());
  if (!model) return;
  model->transform()->SetLocalPosition({0, 0, 0});
  model->transform()->SetLocalRotation(vx::Quat::Identity());
  std::vector<vx::Rigidbody*> bodies;
  model->GetComponentsInChildren(bodies, true);
  for (vx::Rigidbody* body : bodies) body->isKinematic = true;
  std::vector<vx::Camera*> cameras;
  model->GetComponentsInChildren(cameras, true);
  for (vx::Camera* cam : cameras) cam->gameObject()->SetActive(false);
  // A template scaled up for the road (the route's bus is bigger than life) is shown at its
  // modelled size, so every bus stands on the turntable in the catalogue's proportions.
  if (auto* mesh = model->GetComponentInChildren<vx::MeshRenderer>(true)) {
    const float scale = mesh->transform()->lossyScale().x / transform()->lossyScale().x;
    if (scale > 0) model->transform()->SetLocalScale(vx::Vec3::One() * (1.0f / scale));
  }
  bus = model;
}

}  // namespace game
