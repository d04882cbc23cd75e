// ControlRoomSpace: the 3D control room — console desks in an arc around the hologram projector,
// lights and a starfield, the garage bay beside it, and the camera that moves there.
#include "game/scenes/ControlRoomSpace.h"

#include <cmath>
#include <memory>

#include "engine/anim/AnimTracks.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace game {
namespace {

using vx::GameObject;
using vx::Vec3;

std::shared_ptr<vx::Mesh> Shared(vx::MeshBuilder& b) { return std::make_shared<vx::Mesh>(b.Build()); }

vx::Material Mat(float r, float g, float b, float a = 1, float er = 0, float eg = 0, float eb = 0) {
  vx::Material m;
  m.color = {r, g, b, a};
  m.emissive = {er, eg, eb, 0};
  return m;
}

vx::ClipPtr MoveClip(const char* name, Vec3 from, Vec3 to, float seconds) {
  auto clip = std::make_shared<vx::AnimationClip>(name);
  for (int axis = 0; axis < 3; ++axis) {
    const float a = axis == 0 ? from.x : axis == 1 ? from.y : from.z;
    const float b = axis == 0 ? to.x : axis == 1 ? to.y : to.z;
    clip->AddTrack("", vx::AnimTracks::LocalPosition(axis), {{0, a, vx::Interp::Ease}, {seconds, b, vx::Interp::Ease}});
  }
  return clip;
}

vx::ClipPtr ScaleClip(const char* name, const std::string& path, float from, float to, float seconds) {
  auto clip = std::make_shared<vx::AnimationClip>(name);
  clip->AddTrack(path, vx::AnimTracks::UniformScale(), {{0, from, vx::Interp::Ease}, {seconds, to, vx::Interp::Ease}});
  return clip;
}

// A room of console desks around a hologram projector, with the garage bay through a wide door
// to the right. Answers the hologram's and the camera's animators.
}  // namespace

std::pair<vx::Animator*, vx::Animator*> BuildControlRoomSpace() {
  GameObject* settings = GameObject::Create("RenderSettings");
  auto* rs = settings->AddComponent<vx::RenderSettings>();
  rs->ambientColor = {0.22f, 0.26f, 0.36f, 1};
  rs->starfield = true;
  rs->depthPrepass = true;  // walls, desks and the bay hide each other: light each pixel once
  rs->fogColor = {0.02f, 0.03f, 0.08f, 1};

  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->SetEulerAngles({50, 30, 0});
  sun->AddComponent<vx::Light>(vx::LightType::Directional, vx::RenderColor{0.75f, 0.8f, 1.0f, 1}, 0.7f);
  for (float x : {-5.0f, 5.0f}) {
    GameObject* lamp = GameObject::Create("Console Light");
    lamp->transform()->SetPosition({x, 3, 2});
    lamp->AddComponent<vx::Light>(vx::LightType::Point, vx::RenderColor{0.3f, 0.8f, 1.0f, 1}, 1.6f, 9.0f);
  }

  vx::MeshBuilder room;
  room.Box({0, -0.05f, 3}, {18, 0.1f, 14}, 0);    // floor
  room.Box({0, 4.05f, 3}, {18, 0.1f, 14}, 0);     // ceiling
  room.Box({0, 2, 10}, {18, 4, 0.2f}, 1);         // back wall with its window strip
  room.Box({0, 2.2f, 9.85f}, {14, 1.4f, 0.05f}, 3);  // screens glow softly: the windows' panels sit over them
  room.Box({-9, 2, 3}, {0.2f, 4, 14}, 1);         // left wall
  room.Box({9, 2, 6.5f}, {0.2f, 4, 7}, 1);        // right wall, open towards the garage bay
  for (int i = 0; i < 5; ++i) {                   // console desks in an arc
    const float angle = -50.0f + 25.0f * static_cast<float>(i);
    const float rad = angle * 3.14159265f / 180.0f;
    const Vec3 at{5.5f * std::sin(rad), 0.5f, 3 + 5.5f * std::cos(rad)};
    const vx::Quat turn = vx::Quat::Euler({0, angle, 0});
    room.Box(at, {2.2f, 1.0f, 0.9f}, 2, turn);
    room.Box(at + Vec3{0, 0.75f, 0} + turn * Vec3{0, 0, 0.25f}, {1.8f, 0.7f, 0.08f}, 3, vx::Quat::Euler({-15, angle, 0}));
  }
  room.Cylinder({0, 0.3f, 3}, 1.2f, 0.6f, 2);     // hologram projector
  room.Torus({0, 0.62f, 3}, 1.0f, 0.06f, 3);
  // The garage bay: a lower hall to the right with a service pit and a bay door.
  room.Box({16, -0.05f, 3}, {12, 0.1f, 12}, 0);
  room.Box({16, 2, 9}, {12, 4, 0.2f}, 1);
  room.Box({22, 2, 3}, {0.2f, 4, 12}, 1);
  room.Box({16, 0.02f, 3}, {3, 0.05f, 6}, 4);
  room.Box({16, 3.7f, -3}, {8, 0.6f, 0.15f}, 4);  // the bay door, rolled up: the garage camera looks in through it
  GameObject* roomObject = GameObject::Create("Room");
  roomObject->AddComponent<vx::MeshRenderer>(
      Shared(room), std::vector<vx::Material>{Mat(0.16f, 0.18f, 0.24f), Mat(0.10f, 0.13f, 0.22f),
                                              Mat(0.22f, 0.26f, 0.34f), Mat(0.07f, 0.22f, 0.34f, 1, 0.02f, 0.13f, 0.21f),
                                              Mat(0.45f, 0.36f, 0.12f)});

  GameObject* holo = GameObject::Create("Hologram");
  holo->transform()->SetPosition({0, 2.0f, 3});
  GameObject* holoBody = GameObject::Create("Globe", holo);
  vx::MeshBuilder globe;
  globe.Sphere({0, 0, 0}, 1.0f, 0, 20, 12);
  globe.Torus({0, 0, 0}, 1.5f, 0.03f, 1, vx::Quat::Euler({20, 0, 10}));
  holoBody->AddComponent<vx::MeshRenderer>(
      Shared(globe), std::vector<vx::Material>{Mat(0.2f, 0.7f, 1.0f, 0.35f, 0.1f, 0.45f, 0.7f),
                                               Mat(1.0f, 0.8f, 0.3f, 0.8f, 0.6f, 0.5f, 0.1f)});
  auto* holoAnim = holo->AddComponent<vx::Animator>();
  holoAnim->AddState("open", ScaleClip("open", "Globe", 1, 1, 0.01f));
  holoAnim->AddState("close", ScaleClip("close", "Globe", 1, 0, 0.4f));
  holoAnim->AddState("reopen", ScaleClip("reopen", "Globe", 0, 1, 0.4f));
  holoAnim->AddTransition("*", "close", {{vx::AnimatorCondition::If, "close"}});
  holoAnim->AddTransition("close", "reopen", {{vx::AnimatorCondition::IfNot, "close"}});

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  const Vec3 roomView{0, 2.2f, -6}, garageView{14, 2.0f, -5};
  cam->transform()->SetPosition(roomView);
  cam->transform()->SetEulerAngles({8, 0, 0});
  auto* camera = cam->AddComponent<vx::Camera>();
  camera->fieldOfView = 55;
  auto* camAnim = cam->AddComponent<vx::Animator>();
  camAnim->AddState("room", MoveClip("room", roomView, roomView, 0.01f));
  camAnim->AddState("garage", MoveClip("garage", roomView, garageView, 1.0f));
  camAnim->AddState("back", MoveClip("back", garageView, roomView, 1.0f));
  camAnim->AddTransition("*", "garage", {{vx::AnimatorCondition::If, "garage"}});
  camAnim->AddTransition("garage", "back", {{vx::AnimatorCondition::IfNot, "garage"}});
  return {holoAnim, camAnim};
}


}  // namespace game
