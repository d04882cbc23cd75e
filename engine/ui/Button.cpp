// Button: one entry point for pointer, keyboard and code clicks.
#include "engine/ui/Button.h"

namespace vx {

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace vx
