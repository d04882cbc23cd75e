// AnimTracks: each setter looks its component up on the target when it applies, so a clip
// survives components added after it was built; a missing component is skipped.
#include "engine/anim/AnimTracks.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace vx::AnimTracks {
namespace {
// The conditional yields a reference, so the assignment lands in the caller's vector: axis 0
// writes x, 1 writes y and any other value writes z.
void SetAxis(Vec3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }
}  // namespace

// Reads the current position back and replaces one component, so separate x, y and z tracks on one
// object combine. The axis is captured by value, so the setter can outlive this call.
PropertySetter LocalPosition(int axis) {
  return [axis](GameObject* go, float v) {
    Vec3 p = go->transform()->localPosition();
    SetAxis(p, axis, v);
    go->transform()->SetLocalPosition(p);
  };
}
PropertySetter LocalEuler(int axis) {
  return [axis](GameObject* go, float v) {
    Vec3 e = go->transform()->localEulerAngles();
    SetAxis(e, axis, v);
    go->transform()->SetLocalEulerAngles(e);
  };
}
PropertySetter LocalScale(int axis) {
  return [axis](GameObject* go, float v) {
    Vec3 s = go->transform()->localScale();
    SetAxis(s, axis, v);
    go->transform()->SetLocalScale(s);
  };
}
PropertySetter UniformScale() {
  return [](GameObject* go, float v) { go->transform()->SetLocalScale({v, v, v}); };
}
// Two-dimensional, so it bypasses SetAxis: axis 0 is x and any other value is y.
PropertySetter AnchoredPosition(int axis) {
  return [axis](GameObject* go, float v) {
    if (auto* rt = go->GetComponent<RectTransform>()) (axis == 0 ? rt->anchoredPosition.x : rt->anchoredPosition.y) = v;
  };
}
PropertySetter CanvasGroupAlpha() {
  return [](GameObject* go, float v) {
    if (auto* g = go->GetComponent<CanvasGroup>()) g->alpha = v;
  };
}
PropertySetter GraphicAlpha() {
  return [](GameObject* go, float v) {
    if (auto* g = go->GetComponent<Graphic>()) g->color.a = v;
  };
}
PropertySetter ActiveSelf() {
  return [](GameObject* go, float v) {
    // The curve value becomes a switch at 0.5: 0.51 activates, exactly 0.5 deactivates. SetActive
    // runs only when the state differs, so a held value doesn't repeat the call.
    if (go->activeSelf() != (v > 0.5f)) go->SetActive(v > 0.5f);
  };
}

}  // namespace vx::AnimTracks
