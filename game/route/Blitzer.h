// Blitzer: a speed camera. When the bus model enters its volume faster than its zone's posted
// limit (with 2 lm/h tolerated), or when an alien is run over in front of it, it takes a photo:
// its own camera draws the scene into the photo texture for a moment, the fee is added to the
// trip's fines and the photo card shows the picture with its caption.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vx {
class Camera;
class RenderTexture;
}  // namespace vx

namespace game {

class Polaroid;
class TempoLimit;

class Blitzer : public vx::Component {
 public:
  vx::Ref<vx::Camera> cam;           // authored: off except while photographing
  vx::Ref<vx::GameObject> effect;    // authored: the flash
  vx::Ref<Polaroid> polaroid;        // found by the tag "polaroid" at start
  vx::Ref<TempoLimit> limit;         // authored: without one the camera never fires on speed
  int fee = 0;                       // authored: the fine per photo

  static constexpr float kTolerance = 2;      // lm/h above the limit that pass
  static constexpr float kCamSeconds = 0.1f;  // the camera draws into the photo this long
  static constexpr float kEffectSeconds = 1;
  // The photo texture's size: the card shows it at this aspect.
  static constexpr int kPhotoWidth = 480, kPhotoHeight = 270;

  // Makes the photo target now, so the first photo of the trip finds it ready.
  void Start() override;
  void OnTriggerEnter(const vx::Collider& other) override;  // the speed check
  void TakePicture(float speedlimit);  // bus speed in world units per second
  void TakePicture();                  // without a speed: an alien run over
  void DeactivateCam();
  void DeactivateEffect();

  // Whether the photo camera is drawing into the photo texture now, and the texture it draws into.
  bool photographing() const;
  std::shared_ptr<vx::RenderTexture> photoTarget() const;

  // Whether a bus at `speed` world units per second passes a posted `limit` unfined.
  static bool Passes(float speed, int limit) { return !(speed * 0.5f > static_cast<float>(limit) + kTolerance); }
  // The caption of a speeding photo.
  static std::string Caption(float speed, int fee);
  static void Caption(float speed, int fee, std::string& out);  // into `out`, keeping its room
  // The render target named by the game state: made on first use, the same one afterwards.
  static std::shared_ptr<vx::RenderTexture> PhotoTexture(const std::string& name);

 private:
  void Photograph(const std::string& text);

  std::shared_ptr<vx::RenderTexture> photo_;  // the named target, taken at start
  std::string caption_;                       // the last photo's caption, composed in place
  bool photographing_ = false;                // a photo is being drawn
  vx::Ref<vx::GameObject> bus_;               // the bus ("bus"), found at start
};

}  // namespace game
