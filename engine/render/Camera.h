// Camera: a view from its object, looking along the object's forward (+z) with +y up. Renders
// into its target texture when it has one, else into the window; window cameras are drawn in
// ascending depth, each clearing to its background colour when `clear` is set.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderColor.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"

namespace vx {

class Camera final : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 2000.0f;
  RenderColor backgroundColor = {0.01f, 0.01f, 0.04f, 1};
  bool clear = true;  // false: draws over what earlier cameras left (depth is still cleared)
  float depth = 0;
  int maxPointLights = 8;  // the nearest this many point lights light its picture (a photo needs few)
  std::shared_ptr<RenderTexture> targetTexture;

  // World to GL view space (the camera's +z becomes GL's -z).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // Pixel position of a world point in a width×height image (y down) and its distance in front
  // of the camera in z (<= 0: behind the camera, not on screen).
  Vec3 WorldToScreenPoint(Vec3 world, float width, float height) const;

  // The enabled window camera tagged "MainCamera", else the one of lowest depth; nullptr if none.
  static Camera* main();

  void OnEnable() override { RenderRegistry<Camera>::Add(this); }
  void OnDisable() override { RenderRegistry<Camera>::Remove(this); }
  ~Camera() override { RenderRegistry<Camera>::Remove(this); }  // also when ended without OnDisable
};

}  // namespace vx
