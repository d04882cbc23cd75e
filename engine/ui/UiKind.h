// UiKind: the kind tags of the UI's components (Component::kindTag), so the drawing walk
// dispatches with a switch instead of a chain of dynamic_casts per component per frame.
#pragma once

#include <cstdint>

namespace vx {

enum class UiKind : uint8_t {
  None = 0,
  RectTransform, Canvas, CanvasGroup, ScrollRect, CachedLayer, FrozenBackdrop,
  Image, RawImage, Text, Arc,
  Button, Toggle, Slider, Scrollbar, InputField,  // the Selectables
};

constexpr bool IsSelectable(UiKind k) { return k >= UiKind::Button && k <= UiKind::InputField; }

}  // namespace vx
