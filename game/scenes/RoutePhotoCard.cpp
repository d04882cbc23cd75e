// RoutePhotoCard: the speed camera's photo card, on a canvas of its own above the route HUD.
// It waits beyond the right edge of the screen and slides in under the police panel.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/route/Blitzer.h"
#include "game/route/Polaroid.h"
#include "game/scenes/RoutePolice.h"
#include "game/scenes/UiKit.h"

namespace game {

using ui::UiRect;

void BuildPhotoCard() {
  constexpr float kPhotoW = 440, kPhotoH = kPhotoW * Blitzer::kPhotoHeight / Blitzer::kPhotoWidth;
  constexpr float kBorder = 16, kCaption = 64;
  constexpr float kCardW = kPhotoW + 2 * kBorder, kCardH = kPhotoH + kBorder + kCaption;
  vx::Canvas* canvas = ui::MakeCanvas(nullptr, "PhotoCardUI", 12);
  // White like an instant photo, tilted a little by nothing but its shadow.
  vx::Image* card = ui::MakePanel(canvas->gameObject(), "Polaroid", UiRect::At({1, 1}, {0, -200}, {kCardW, kCardH}),
                                  vx::Color::RGBA8(246, 244, 236), false);
  card->raycastTarget = false;
  card->cornerRadius = 6;
  vx::GameObject* go = card->gameObject();
  go->SetTag("polaroid");
  if (auto* rt = go->GetComponent<vx::RectTransform>()) rt->pivot = {1, 1};
  vx::GameObject* photoGo = ui::MakeNode(go, "Photo", UiRect::Stretch(kBorder, kCaption, kBorder, kBorder));
  auto* photo = photoGo->AddComponent<vx::RawImage>();
  photo->raycastTarget = false;
  vx::Text* caption = ui::MakeText(go, "PolaroidText", "", 30, vx::TextAnchor::MiddleCenter,
                                   UiRect::Stretch(10, 0, 10, kBorder + kPhotoH));
  caption->wrap = false;
  caption->bold = true;
  caption->color = vx::Color::RGBA8(30, 30, 40);
  go->AddComponent<vx::Animator>();
  auto* polaroid = go->AddComponent<Polaroid>();
  polaroid->polaroidText = caption;
  polaroid->polaroidImage = photo;
  polaroid->showTime = 3;
  polaroid->openOffset = -170;          // under the police panel, left of the thrust lever
  polaroid->closedOffset = kCardW + 40;  // beyond the right edge
}

}  // namespace game
