// BusModels: one shared mesh per bus type, built on first use, and the paint of each type.
#include "game/scenes/BusModels.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/render/RenderColor.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

// The values serve as material slots: BuildMesh tags each primitive with one, and MaterialsFor
// must list its materials in this same order.
enum Part { Paint, Trim, Glass, Tyre, Glow, Chrome, Stripe };

struct BusLook {
  float length, height, width;  // body size
  int windows;
  bool fins;          // tail fins (the bigger liners)
  bool doubleDeck;    // a second row of windows
  vx::RenderColor paint, stripe;
};

// Mini, cruiser, liner, double-decker, flagship: bigger and brighter with the price.
constexpr std::array<BusLook, kBusModelCount> kLooks{{
    {4.4f, 1.4f, 1.9f, 4, false, false, vx::RenderColor::Hex(0xF4B223), vx::RenderColor::Hex(0x283C78)},
    {5.0f, 1.5f, 2.0f, 5, false, false, vx::RenderColor::Hex(0x38BEF0), vx::RenderColor::Hex(0xFAFAFF)},
    {5.8f, 1.6f, 2.1f, 6, true, false, vx::RenderColor::Hex(0xE6505A), vx::RenderColor::Hex(0xFFD25A)},
    {5.6f, 2.4f, 2.1f, 6, false, true, vx::RenderColor::Hex(0x78DC82), vx::RenderColor::Hex(0x1E3246)},
    {6.4f, 1.7f, 2.2f, 7, true, false, vx::RenderColor::Hex(0xAA6EFF), vx::RenderColor::Hex(0x56D6FF)},
}};

// Builds the bus around x = 0 and z = 0 with the tail at negative x. Most parts are placed from
// the look's length, height and width, so a new look needs only a new table row.
std::shared_ptr<vx::Mesh> BuildMesh(const BusLook& k) {
  vx::MeshBuilder b;
  const float halfL = k.length / 2, halfW = k.width / 2;
  // The body's underside sits at 0.4. A height of 1.4 puts the centre at 1.1 and the top at 1.8.
  const float bodyY = 0.4f + k.height / 2;
  b.Box({0, bodyY, 0}, {k.length, k.height, k.width}, Paint);
  b.Box({-0.2f, 0.4f + k.height + 0.12f, 0}, {k.length - 0.8f, 0.25f, k.width - 0.3f}, Trim);  // roof
  b.Box({0, 0.55f, 0}, {k.length + 0.1f, 0.3f, k.width + 0.05f}, Trim);                         // skirt
  // Slightly larger than the body, so it stands 0.01 proud on each side; faces in the same plane
  // would flicker.
  b.Box({0, bodyY - 0.15f, 0}, {k.length + 0.02f, 0.14f, k.width + 0.02f}, Stripe);             // stripe
  b.Box({halfL - 0.05f, bodyY + k.height * 0.18f, 0}, {0.12f, k.height * 0.42f, k.width - 0.3f}, Glass);
  const int rows = k.doubleDeck ? 2 : 1;
  for (int row = 0; row < rows; ++row) {
    // Two decks put the window rows at 42% and 76% of the body height: for height 2.4 their
    // centres are at about 1.41 and 2.22.
    float y = k.doubleDeck ? 0.4f + k.height * (0.42f + 0.34f * static_cast<float>(row)) : bodyY + k.height * 0.18f;
    // Leaves 0.6 free at the tail and 1.0 at the nose. Length 4.4 with 4 windows gives a step of
    // 0.7 and centres from -1.25 to 0.85.
    float step = (k.length - 1.6f) / static_cast<float>(k.windows);
    for (int i = 0; i < k.windows; ++i)
      for (float side : {-1.0f, 1.0f})
        b.Box({-halfL + 0.6f + step * (static_cast<float>(i) + 0.5f), y, side * (halfW + 0.01f)},
              {step * 0.72f, k.height * (k.doubleDeck ? 0.22f : 0.32f), 0.04f}, Glass);
  }
  for (float x : {-halfL + 1.0f, halfL - 1.1f})
    for (float z : {-halfW + 0.1f, halfW - 0.1f}) {
      // The centre height equals the radius, so the tyre just touches y = 0. The quarter turn lays
      // the axle along z.
      b.Cylinder({x, 0.45f, z}, 0.45f, 0.35f, Tyre, vx::Quat::Euler(90, 0, 0), 10);
      // Scaling z moves the hub outwards on both sides, since z is negative on one of them;
      // otherwise the tyre would hide it.
      b.Cylinder({x, 0.45f, z * 1.08f}, 0.22f, 0.3f, Chrome, vx::Quat::Euler(90, 0, 0), 8);
    }
  for (float z : {0.5f, -0.5f}) {
    b.Cylinder({-halfL - 0.15f, bodyY - 0.1f, z}, 0.3f, 0.4f, Chrome, vx::Quat::Euler(0, 0, 90), 10);  // thrusters
    // Reaches 0.05 behind the thruster's end, so the glow shows from the rear.
    b.Cylinder({-halfL - 0.37f, bodyY - 0.1f, z}, 0.22f, 0.06f, Glow, vx::Quat::Euler(0, 0, 90), 10);
    b.Box({halfL + 0.05f, 0.8f, z * 1.5f}, {0.1f, 0.18f, 0.3f}, Glow);                                 // headlights
  }
  if (k.fins)
    for (float z : {-halfW + 0.15f, halfW - 0.15f})
      b.Box({-halfL + 0.4f, 0.4f + k.height + 0.45f, z}, {0.8f, 0.7f, 0.08f}, Paint, vx::Quat::Euler(0, 0, 20));
  return std::make_shared<vx::Mesh>(b.Build());
}

// One material for each Part, in enum order. Only the first and last depend on the look, which is
// why paint and stripe can differ while the rest is common to all types.
std::vector<vx::Material> MaterialsFor(const BusLook& k) {
  return {{k.paint, {}, 0.5f},
          {vx::RenderColor::Hex(0x2F3A66), {}, 0.3f},
          {vx::RenderColor::Hex(0x0D1A2A), vx::RenderColor::Hex(0x56D6FF) * 0.85f, 0.9f},
          {vx::RenderColor::Hex(0x1B1B22), {}, 0.05f},
          {vx::RenderColor::Black(), vx::RenderColor::Hex(0xFF7A3C), 0},
          {vx::RenderColor::Hex(0xB8C0D8), {}, 1.0f},
          {k.stripe, {}, 0.4f}};
}

}  // namespace

vx::GameObject* BuildBusModel(int busType, vx::GameObject& parent) {
  static std::array<std::shared_ptr<vx::Mesh>, kBusModelCount> meshes;  // shared by every copy
  // The clamped type is used for the mesh, the look and the name alike, so asking for 7 gives a
  // child named "BusModel4".
  const int type = std::clamp(busType, 0, kBusModelCount - 1);
  const BusLook& look = kLooks[static_cast<size_t>(type)];
  // The mesh is built on the first request for its type and kept in the static array until the
  // program ends. Materials are made anew for each model.
  if (!meshes[static_cast<size_t>(type)]) meshes[static_cast<size_t>(type)] = BuildMesh(look);
  vx::GameObject* go = vx::GameObject::Create("BusModel" + std::to_string(type), &parent);
  go->AddComponent<vx::MeshRenderer>(meshes[static_cast<size_t>(type)], MaterialsFor(look));
  return go;
}

}  // namespace game
