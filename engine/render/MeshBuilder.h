// MeshBuilder: low-poly models from boxes, spheres, cylinders, cones and tori, each placed with
// a centre, a rotation and a material index, merged into one Mesh with a submesh per material.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace vx {

enum class Shading { Flat, Smooth };

class MeshBuilder {
 public:
  // An axis-aligned box of `size` (before rotation) around `center`.
  MeshBuilder& Box(Vec3 center, Vec3 size, int material = 0, Quat rotation = Quat::Identity());
  // A UV sphere; `segments` around the y axis (>= 3), `rings` from pole to pole (>= 2).
  MeshBuilder& Sphere(Vec3 center, float radius, int material = 0, int segments = 16, int rings = 10);
  // A capped cylinder along the local y axis, `height` long, centred on `center`.
  MeshBuilder& Cylinder(Vec3 center, float radius, float height, int material = 0,
                        Quat rotation = Quat::Identity(), int segments = 16);
  // A capped cone along local +y: base circle at center - height/2, tip at center + height/2.
  MeshBuilder& Cone(Vec3 center, float radius, float height, int material = 0,
                    Quat rotation = Quat::Identity(), int segments = 16);
  // A torus around the local y axis (ring in the local xz plane).
  MeshBuilder& Torus(Vec3 center, float majorRadius, float minorRadius, int material = 0,
                     Quat rotation = Quat::Identity(), int majorSegments = 24, int minorSegments = 8);
  // Appends another mesh through `transform`, its material indices shifted by `materialOffset`.
  MeshBuilder& Append(const Mesh& mesh, const Mat4& transform, int materialOffset = 0);

  // Flat: every triangle gets its own vertices with the face normal (the faceted look);
  // Smooth: primitives keep their shared, averaged normals.
  MeshBuilder& SetShading(Shading shading) { shading_ = shading; return *this; }

  // The merged mesh: triangles ordered by material index, one submesh per index used,
  // outward winding (counter-clockwise seen from outside, as `Cross(b - a, c - a)`), bounds set.
  Mesh Build() const;

  size_t vertexCount() const { return vertices_.size(); }
  size_t triangleCount() const { return triangles_.size(); }
  void Clear() { vertices_.clear(); triangles_.clear(); }

 private:
  struct Triangle {
    uint32_t a, b, c;
    int material;
  };
  uint32_t AddVertex(Vec3 position, Vec3 normal);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c, int material);
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, int material);

  std::vector<MeshVertex> vertices_;
  std::vector<Triangle> triangles_;
  Shading shading_ = Shading::Flat;
};

}  // namespace vx
