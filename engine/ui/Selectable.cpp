// Selectable: state and tint; a disabled control forgets hover and press so it comes back
// clean.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace vx {

// Derives a control's look from flags set by the pointer handlers and from the focus held by
// UiSystem. state ranks these conditions and CurrentTint maps the result to a colour; neither is
// stored, so changes show on the next call.
bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

SelectionState Selectable::state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Press outranks hover, so a held control stays Pressed after the pointer leaves it.
  if (pressed_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  if (UiSystem::focused() == this && UiSystem::focusVisible()) return SelectionState::Selected;
  return SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
  switch (state()) {
    case SelectionState::Disabled: return colors.disabled;
    case SelectionState::Pressed: return colors.pressed;
    case SelectionState::Highlighted: return colors.highlighted;
    case SelectionState::Selected: return colors.selected;
    default: return colors.normal;
  }
}

// Overrides must call this, as InputField does, or an old press would show again on re-enabling.
void Selectable::OnDisable() {
  hovered_ = pressed_ = false;
}

}  // namespace vx
