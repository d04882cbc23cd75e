// AnimTracks: setters for the properties clips animate — transform position, rotation and
// scale, a RectTransform's anchored position, CanvasGroup and graphic alpha, active state.
#pragma once

#include "engine/anim/AnimationClip.h"

namespace vx::AnimTracks {

PropertySetter LocalPosition(int axis);     // 0 x, 1 y, 2 z
PropertySetter LocalEuler(int axis);        // degrees
PropertySetter LocalScale(int axis);
PropertySetter UniformScale();              // all three axes
PropertySetter AnchoredPosition(int axis);  // 0 x, 1 y
PropertySetter CanvasGroupAlpha();
PropertySetter GraphicAlpha();              // the first Graphic (Image, Text, Arc, RawImage)
PropertySetter ActiveSelf();                // value > 0.5 activates

}  // namespace vx::AnimTracks
