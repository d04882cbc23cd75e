// Polaroid: the photo card of the route HUD. A speed camera's photo opens it for showTime
// seconds; while it is open, further photos leave it as it is (they are charged all the same).
// The card slides in from the right edge while its "open" parameter is set.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Animator;
class RawImage;
class RenderTexture;
class Text;
}  // namespace vx

namespace game {

class Polaroid : public vx::Component {
 public:
  vx::Ref<vx::Text> polaroidText;       // authored
  vx::Ref<vx::RawImage> polaroidImage;  // authored
  float showTime = 3;                   // authored: seconds the card stays open
  vx::Ref<vx::Animator> anim;           // found on the card at start

  float openOffset = 0;    // authored: the card's x when open
  float closedOffset = 0;  // authored: its x when closed (beyond the screen edge)
  static constexpr float kSlideSeconds = 0.25f;

  void Start() override;
  void Update() override;  // the slide, and the photo's texture once it has been drawn
  void Set(const std::string& text, std::shared_ptr<vx::RenderTexture> texture);
  void ClosePolaroid();

  bool isOpen() const;
  std::string shownText() const;

 private:
  std::shared_ptr<vx::RenderTexture> texture_;
  float slide_ = 0;  // 0 closed .. 1 open
};

}  // namespace game
