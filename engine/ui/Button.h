// Button: runs its onClick listeners when clicked, submitted or clicked from code.
#pragma once

#include "engine/ui/UiKind.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vx {

class Button final : public Selectable {
 public:
  Button() { SetKindTag(static_cast<uint8_t>(UiKind::Button)); }
  UiEvent<> onClick;
  // Clicks as the player would: false (nothing runs) when the button is not interactable.
  bool Click();

  void OnPointerClick(Vec2) override { Click(); }
  void OnSubmit() override { Click(); }
};

}  // namespace vx
