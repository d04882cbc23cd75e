// Blitzer: the speed check and the photo.
#include "game/route/Blitzer.h"

#include <charconv>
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

// A trigger entry by a speeding bus, or a direct call of the speedless TakePicture, composes a
// caption and hands it to Photograph. That switches on the flash and the photo camera, books the
// fee and fills the card, then schedules the two delayed calls that switch camera and flash off
// again. Cameras that use the same texture name share one texture through a static map, which
// holds it until the program ends, so a new picture is drawn over the last one.
std::shared_ptr<vx::RenderTexture> Blitzer::PhotoTexture(const std::string& name) {
  static std::map<std::string, std::shared_ptr<vx::RenderTexture>> textures;
  auto& t = textures[name];
  if (!t) t = std::make_shared<vx::RenderTexture>(kPhotoWidth, kPhotoHeight);
  return t;
}

std::string Blitzer::Caption(float speed, int fee) {
  std::string out;
  Caption(speed, fee, out);
  return out;
}

// The speed is halved into lm/h and its fraction cut off: 91 units per second and a fee of 50 give
// "45 lm/h  |  -$ 50". Sixteen characters hold any 32-bit int with its sign, so the conversion
// can't run out of room.
void Blitzer::Caption(float speed, int fee, std::string& out) {
  char digits[16];
  out.clear();
  auto number = [&](int n) {
    const auto r = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, r.ptr);
  };
  number(static_cast<int>(speed * 0.5f));
  out.append(" lm/h  |  -$ ");
  number(fee);
}

void Blitzer::Start() {
  if (vx::GameObject* e = effect.Get()) e->SetActive(false);
  if (vx::GameObject* card = vx::GameObject::FindWithTag("polaroid")) polaroid = card->GetComponent<Polaroid>();
  bus_ = vx::GameObject::FindWithTag("bus");
  caption_.reserve(64);
  const Global* g = Global::inst.Get();
  photo_ = PhotoTexture(g ? g->blitzerRenderTexture : std::string());
  vx::Camera* c = cam.Get();
  if (!c) return;
  // It rests until a photo: drawing it once at load to warm the driver would build every shader
  // variant again for the photo's target (some 15 MB on a route) for one photo's first frame.
  c->SetEnabled(false);  // without its target it would be a window camera
}

void Blitzer::OnTriggerEnter(const vx::Collider& other) {
  const TempoLimit* zone = limit.Get();
  if (!zone) return;
  // A collider may sit on a child of the body, so the tag is read from the body's object when
  // there is one.
  const vx::Rigidbody* rb = other.attachedRigidbody();
  const vx::GameObject* body = rb ? rb->gameObject() : other.gameObject();
  if (!body || !body->CompareTag("busDirect")) return;
  if (!bus_.Get()) bus_ = vx::GameObject::FindWithTag("bus");
  const vx::GameObject* busGo = bus_.Get();
  const Bus* bus = busGo ? busGo->GetComponent<Bus>() : nullptr;
  if (!bus) return;
  // With a posted limit of 50, a bus at 104 units per second (52 lm/h) still passes, and one at
  // 105 (52.5 lm/h) is photographed.
  if (!Passes(bus->speed, zone->limit)) TakePicture(bus->speed);
}

void Blitzer::TakePicture(float speedlimit) {
  Caption(speedlimit, fee, caption_);
  Photograph(caption_);
}

void Blitzer::TakePicture() {
  caption_.assign("-$ ").append(std::to_string(fee));
  Photograph(caption_);
}

void Blitzer::Photograph(const std::string& text) {
  Global* g = Global::inst.Get();
  if (vx::GameObject* e = effect.Get()) e->SetActive(true);
  if (SoundManager* s = SoundManager::instance.Get()) s->PlaySound("cameraFlash");
  // Covers a picture taken before Start has fetched the texture.
  if (!photo_) photo_ = PhotoTexture(g ? g->blitzerRenderTexture : std::string());
  const std::shared_ptr<vx::RenderTexture>& photo = photo_;
  photographing_ = true;
  if (vx::Camera* c = cam.Get()) {
    // The target goes in before the camera is enabled, the reverse of the order in DeactivateCam,
    // so the camera is never on without it.
    c->targetTexture = photo;
    c->SetEnabled(true);
  }
  if (g) {
    // The fines add up over the trip, and the display gets the new total, not this fee alone.
    g->specialEventCost += fee;
    if (UIRoute* route = vx::FindObjectOfType<UIRoute>()) route->UpdatePenality(g->specialEventCost);
  }
  if (Polaroid* card = polaroid.Get()) card->Set(text, photo);
  Invoke(&Blitzer::DeactivateCam, kCamSeconds);
  Invoke(&Blitzer::DeactivateEffect, kEffectSeconds);
}

void Blitzer::DeactivateCam() {
  photographing_ = false;
  if (vx::Camera* c = cam.Get()) {
    c->SetEnabled(false);  // first: without its target it would be a window camera
    c->targetTexture.reset();
  }
}

bool Blitzer::photographing() const {
  const vx::Camera* c = cam.Get();
  return photographing_ && c && c->enabled() && c->targetTexture;
}

std::shared_ptr<vx::RenderTexture> Blitzer::photoTarget() const {
  const vx::Camera* c = cam.Get();
  return c ? c->targetTexture : nullptr;
}

void Blitzer::DeactivateEffect() {
  if (vx::GameObject* e = effect.Get()) e->SetActive(false);
}

}  // namespace game
