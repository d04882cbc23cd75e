// Polaroid: open, show, close.
#include "game/route/Polaroid.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void Polaroid::Start() {
  anim = GetComponent<vx::Animator>();
  if (auto* rt = GetComponent<vx::RectTransform>()) rt->anchoredPosition.x = closedOffset;
  if (vx::Text* t = polaroidText.Get()) t->text.reserve(64);
}

bool Polaroid::isOpen() const {
  const vx::Animator* a = anim.Get();
  return a && a->GetBool("open");
}

std::string Polaroid::shownText() const {
  const vx::Text* t = polaroidText.Get();
  return t ? t->text : std::string();
}

void Polaroid::Set(const std::string& text, std::shared_ptr<vx::RenderTexture> texture) {
  vx::Animator* a = anim.Get();
  if (!a || a->GetBool("open")) return;  // the card keeps the photo it shows
  a->SetBool("open", true);
  // Into the label's own room (made at start): the card opening mid-drive builds no string.
  if (vx::Text* t = polaroidText.Get(); t && t->text != text) t->text.assign(text);
  texture_ = std::move(texture);
  Invoke(&Polaroid::ClosePolaroid, showTime);
}

void Polaroid::ClosePolaroid() {
  if (vx::Animator* a = anim.Get()) a->SetBool("open", false);
}

void Polaroid::Update() {
  const float step = vx::Time::deltaTime() / kSlideSeconds;
  slide_ = std::clamp(slide_ + (isOpen() ? step : -step), 0.0f, 1.0f);
  if (auto* rt = GetComponent<vx::RectTransform>()) {
    const float s = slide_ * slide_ * (3 - 2 * slide_);
    rt->anchoredPosition.x = closedOffset + (openOffset - closedOffset) * s;
  }
  // The texture has a GL name only once the camera has drawn into it.
  if (vx::RawImage* img = polaroidImage.Get()) img->texture = texture_ ? texture_->textureId() : 0;
}

}  // namespace game
