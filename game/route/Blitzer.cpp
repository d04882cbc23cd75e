// Blitzer: the speed check and the photo.
#include "game/route/Blitzer.h"

#include <map>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/route/Bus.h"
#include "game/route/Polaroid.h"
#include "game/route/TempoLimit.h"
#include "game/route/UIRoute.h"
#include "game/services/SoundManager.h"
#include "game/state/Global.h"

namespace game {

std::shared_ptr<vx::RenderTexture> Blitzer::PhotoTexture(const std::string& name) {
  static std::map<std::string, std::shared_ptr<vx::RenderTexture>> textures;
  auto& t = textures[name];
  if (!t) t = std::make_shared<vx::RenderTexture>(kPhotoWidth, kPhotoHeight);
  return t;
}

std::string Blitzer::Caption(float speed, int fee) {
  return std::to_string(static_cast<int>(speed * 0.5f)) + " lm/h  |  -$ " + std::to_string(fee);
}

void Blitzer::Start() {
  if (vx::Camera* c = cam.Get()) c->SetEnabled(false);
  if (vx::GameObject* e = effect.Get()) e->SetActive(false);
  if (vx::GameObject* card = vx::GameObject::FindWithTag("polaroid")) polaroid = card->GetComponent<Polaroid>();
}

void Blitzer::OnTriggerEnter(const vx::Collider& other) {
  const TempoLimit* zone = limit.Get();
  if (!zone) return;
  const vx::Rigidbody* rb = other.attachedRigidbody();
  const vx::GameObject* body = rb ? rb->gameObject() : other.gameObject();
  if (!body || !body->CompareTag("busDirect")) return;
  const vx::GameObject* busGo = vx::GameObject::FindWithTag("bus");
  const Bus* bus = busGo ? busGo->GetComponent<Bus>() : nullptr;
  if (!bus) return;
  if (!Passes(bus->speed, zone->limit)) TakePicture(bus->speed);
}

void Blitzer::TakePicture(float speedlimit) { Photograph(Caption(speedlimit, fee)); }

void Blitzer::TakePicture() { Photograph("-$ " + std::to_string(fee)); }

void Blitzer::Photograph(const std::string& text) {
  Global* g = Global::inst.Get();
  if (vx::GameObject* e = effect.Get()) e->SetActive(true);
  if (SoundManager* s = SoundManager::instance.Get()) s->PlaySound("cameraFlash");
  std::shared_ptr<vx::RenderTexture> photo = PhotoTexture(g ? g->blitzerRenderTexture : std::string());
  if (vx::Camera* c = cam.Get()) {
    c->targetTexture = photo;
    c->SetEnabled(true);
  }
  if (g) {
    g->specialEventCost += fee;
    if (UIRoute* route = vx::FindObjectOfType<UIRoute>()) route->UpdatePenality(g->specialEventCost);
  }
  if (Polaroid* card = polaroid.Get()) card->Set(text, photo);
  Invoke(&Blitzer::DeactivateCam, kCamSeconds);
  Invoke(&Blitzer::DeactivateEffect, kEffectSeconds);
}

void Blitzer::DeactivateCam() {
  if (vx::Camera* c = cam.Get()) {
    c->SetEnabled(false);  // first: without its target it would be a window camera
    c->targetTexture.reset();
  }
}

bool Blitzer::photographing() const {
  const vx::Camera* c = cam.Get();
  return c && c->enabled() && c->targetTexture;
}

std::shared_ptr<vx::RenderTexture> Blitzer::photoTarget() const {
  const vx::Camera* c = cam.Get();
  return c ? c->targetTexture : nullptr;
}

void Blitzer::DeactivateEffect() {
  if (vx::GameObject* e = effect.Get()) e->SetActive(false);
}

}  // namespace game
