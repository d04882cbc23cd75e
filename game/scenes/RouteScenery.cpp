// RouteScenery: scenery pieces per street sector, so a trip that starts further on loses the
// sectors behind it together with their scenery.
#include "game/scenes/RouteScenery.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTracks.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/route/ActionOnCollision.h"
#include "game/route/Balloon.h"
#include "game/route/Blink.h"
#include "game/route/Exhaust.h"
#include "game/route/PlaySoundOnEnter.h"
#include "game/route/RocketLauncher_A.h"
#include "game/route/RocketLauncher_B.h"
#include "game/route/RocketLight.h"
#include "game/route/RootsNature.h"
#include "game/route/Rotate.h"
#include "game/route/ShowEnterTrigger.h"
#include "game/services/SoundManager.h"

namespace game {
namespace {

using Color = vx::RenderColor;
using vx::Quat;
using vx::Vec3;

// Used as a factor on sideways distances: an offset of 44 becomes z = -44. Pads, roadside beacons,
// balloons, radars, windmills and roots change sides together with its sign; gates and road
// triggers are centred on z = 0 and do not.
constexpr float kSide = -1;  // the scenery stands on the -z side; the police post on +z
constexpr float kPadZ = kSide * 85;
// The rocket's own origin stops 20 lower, at 310. Its hull reaches from 2 to 26 above that origin,
// so the bang at 330 bursts inside the hull.
constexpr float kRocketTop = 330;  // where a pad B rocket blows up
// Has to stay below the pad's own offset in its sector: 0.8 * 667.6 is about 534, which puts the
// trigger at about 274. A larger value than 534 would move it back into the stretch of the sector
// before.
constexpr float kLaunchAhead = 260;  // the trigger that fires a pad, this far before it

// One look's colours. The beacon colour also tints the bulbs on the roots, so changing it touches
// both.
struct Palette {
  Color metal, accent, balloonA, balloonB, root, beacon;
};
// Types other than 2 and 3 fall through to the default colours, so an out-of-range type still gets
// a full palette.
Palette PaletteFor(int routeType) {
  switch (routeType) {
    case 2: return {Color::Hex(0x9AA4B8), Color::Hex(0xFF8A20), Color::Hex(0xFF4FA0), Color::Hex(0x40E0FF),
                    Color::Hex(0x6A4A2A), Color::Hex(0xFF3030)};
    case 3: return {Color::Hex(0xB8B0A0), Color::Hex(0x30D080), Color::Hex(0xFFE040), Color::Hex(0xA060FF),
                    Color::Hex(0x4E6A30), Color::Hex(0x40FF90)};
    default: return {Color::Hex(0xC8CCD4), Color::Hex(0xE03030), Color::Hex(0xFF6040), Color::Hex(0x50A0FF),
                     Color::Hex(0x7A5030), Color::Hex(0xFF4040)};
  }
}

// Each call builds a new mesh, even from the same builder: the two explosion balls of a pad B
// share their shape but not their mesh.
std::shared_ptr<vx::Mesh> Share(const vx::MeshBuilder& b) { return std::make_shared<vx::Mesh>(b.Build()); }

// The position is relative to the parent. Hanging everything from a sector in this way is what
// makes it disappear along with that sector.
vx::GameObject* Piece(const std::string& name, vx::GameObject* parent, Vec3 local) {
  vx::GameObject* go = vx::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

// The material index given to each shape in the builder picks an entry of `mats`, so the list
// needs an entry for the highest index used, in the same order.
vx::GameObject* Mesh(const std::string& name, vx::GameObject* parent, Vec3 local, const vx::MeshBuilder& b,
                     std::vector<vx::Material> mats) {
  vx::GameObject* go = Piece(name, parent, local);
  go->AddComponent<vx::MeshRenderer>(Share(b), std::move(mats));
  return go;
}

// A flash that swells and goes out by itself each time it is shown.
void SelfHidingFlash(vx::GameObject* go, float size, float seconds) {
  // The balls shown this way have radius 1, so `size` is also the peak radius. With size 9 and 0.8
  // s the ball grows to 9 at 0.32 s, then shrinks to almost nothing at 0.8 s.
  auto clip = std::make_shared<vx::AnimationClip>("flash");
  clip->AddTrack("", vx::AnimTracks::UniformScale(), {{0, 0.2f, vx::Interp::Ease}, {seconds * 0.4f, size}, {seconds, 0.05f}});
  // Step keeps the object on until the last key, which switches it off. The owner only has to
  // activate it again for the next flash.
  clip->AddTrack("", vx::AnimTracks::ActiveSelf(), {{0, 1, vx::Interp::Step}, {seconds, 0}});
  go->AddComponent<vx::Animation>()->AddClip(clip);
}

// 90 particles a second living 0.6 s make about 54 alive at once, well under the cap of 120. They
// are emitted along local +z, so the caller aims the jet by rotating the object.
vx::ParticleSystem* Flames(vx::GameObject* go) {
  auto* ps = go->AddComponent<vx::ParticleSystem>();
  ps->emissionRate = 90;
  ps->maxParticles = 120;
  ps->lifetime = 0.6f;
  ps->startSpeed = 14;
  ps->coneAngle = 12;
  ps->startSize = 2.4f;
  ps->endSize = 0.6f;
  ps->startColor = {1, 0.85f, 0.4f, 1};
  ps->endColor = {1, 0.25f, 0.05f, 0};
  return ps;
}

// 35 a second for 3.5 s is about 123 alive, close below the cap of 140: a lifetime beyond 4 s at
// this rate would run into it. Blending is not additive, so the smoke can cover what is behind it
// instead of brightening it.
vx::ParticleSystem* Smoke(vx::GameObject* go) {
  auto* ps = go->AddComponent<vx::ParticleSystem>();
  ps->emissionRate = 35;
  ps->maxParticles = 140;
  ps->lifetime = 3.5f;
  ps->startSpeed = 9;
  ps->coneAngle = 75;
  ps->startSize = 4;
  ps->endSize = 11;
  ps->gravity = {0, 2, 0};
  ps->drag = 0.6f;
  ps->additive = false;
  ps->startColor = {0.85f, 0.85f, 0.88f, 0.7f};
  ps->endColor = {0.6f, 0.6f, 0.65f, 0};
  return ps;
}

// A launch pad: tower, rocket (its lift-off clip on LauncherAnim), flames under the rocket with
// the rocket's light, smoke at the base; pad B adds an ignition flash and the bang in the sky.
vx::Component* BuildPad(vx::GameObject* sector, float x, bool typeB, const Palette& p, int index) {
  vx::GameObject* pad = Piece(std::string(typeB ? "LaunchPadB" : "LaunchPadA") + std::to_string(index), sector, {x, 0, kPadZ});
  vx::MeshBuilder base;
  base.Box({0, 1, 0}, {26, 2, 26}, 0);
  base.Box({-9, 22, 0}, {3, 44, 3}, 1);       // the service tower
  base.Box({-6, 30, 0}, {6, 1, 1.5f}, 1);     // its arm
  base.Box({-6, 14, 0}, {6, 1, 1.5f}, 1);
  Mesh("Pad", pad, {}, base, {{Color::Hex(0x505860)}, {p.accent, p.accent * 0.15f}});
  // The base slab is 2 high, so the rocket stands on its top. The first and last keys of the
  // lift-off clip use the same 2 and must change with it.
  vx::GameObject* rocket = Piece("Rocket", pad, {0, 2, 0});
  vx::MeshBuilder body;
  body.Cylinder({0, 14, 0}, 2.2f, 24, 0);
  body.Cone({0, 29, 0}, 2.2f, 6, 1);
  for (int f = 0; f < 4; ++f)
    body.Box({0, 4, 0}, {0.4f, 6, 7.5f}, 1, Quat::Euler(0, 45.0f + 90.0f * static_cast<float>(f), 0));
  Mesh("Body", rocket, {}, body, {{Color::Hex(0xF2F2F0)}, {p.accent}});
  // Lift-off: slow off the pad, faster up; held at the top until the flight ends, then a new
  // rocket stands on the pad.
  auto clip = std::make_shared<vx::AnimationClip>("liftOff");
  // Moves local y from 2 to 310 in 4.2 s. The Step key then holds it for half a second; with a
  // blended key the rocket would be seen gliding back down before 4.7 s.
  clip->AddTrack("", vx::AnimTracks::LocalPosition(1),
                 {{0, 2, vx::Interp::Ease}, {4.2f, kRocketTop - 20, vx::Interp::Step}, {4.7f, 2}});
  auto* anim = rocket->AddComponent<vx::Animation>();
  // The rocket must wait on its pad: the clip is not to run merely because the scene starts.
  anim->playAutomatically = false;
  anim->AddClip(clip);

  // A child of the rocket, so flames and light climb with it. The smoke below hangs from the pad
  // and stays on the ground.
  vx::GameObject* flames = Piece("engineFlames", rocket, {0, 0.5f, 0});
  flames->transform()->SetLocalRotation(Quat::Euler(90, 0, 0));  // the jet points down
  Flames(flames);
  flames->AddComponent<vx::Light>(vx::LightType::Point, Color::Hex(0xFFA040), 1.8f, 2.34f);
  flames->AddComponent<RocketLight>();
  vx::GameObject* smoke = Piece("SmokeParticles", pad, {0, 2, 0});
  smoke->transform()->SetLocalRotation(Quat::Euler(-90, 0, 0));  // billows up and out
  Smoke(smoke);
  // Pad A ends here, without flash or bang. The component returned is a RocketLauncher_A or a
  // RocketLauncher_B exactly as `typeB` says, and the caller's cast relies on that.
  if (!typeB) {
    auto* a = pad->AddComponent<RocketLauncher_A>();
    a->engineFlames = flames;
    a->SmokeParticles = smoke;
    a->LauncherAnim = rocket;
    return a;
  }
  vx::MeshBuilder ball;
  ball.Sphere({0, 0, 0}, 1, 0, 14, 8);
  vx::GameObject* flash = Mesh("Explosion", pad, {0, 4, 0}, ball, {{Color::Hex(0xFFE0A0), Color::Hex(0xFFB040)}});
  flash->AddComponent<vx::Light>(vx::LightType::Point, Color::Hex(0xFFC060), 5, 80);
  SelfHidingFlash(flash, 9, 0.8f);
  vx::GameObject* bang = Mesh("ExplosionAudio", pad, {0, kRocketTop, 0}, ball, {{Color::Hex(0xFFF0C0), Color::Hex(0xFF8030)}});
  bang->AddComponent<vx::Light>(vx::LightType::Point, Color::Hex(0xFF9040), 8, 260);
  SelfHidingFlash(bang, 28, 1.4f);
  auto* b = pad->AddComponent<RocketLauncher_B>();
  b->engineFlames = flames;
  b->SmokeParticles = smoke;
  b->LauncherAnim = rocket;
  b->Explosion = flash;
  b->ExplosionAudio = bang;
  return b;
}

// A trigger across the road, `depth` long, at sector-local x.
vx::GameObject* RoadTrigger(const std::string& name, vx::GameObject* sector, float x, float depth) {
  // Adds no sideways offset, so the parent must lie on the road's centre line. The box is 60 wide,
  // from wall to wall, and reaches from y = -2 to 38, starting just under the road surface.
  vx::GameObject* go = Piece(name, sector, {x, 0, 0});
  auto* box = go->AddComponent<vx::BoxCollider>();
  box->isTrigger = true;
  box->size = {depth, 40, 2 * kRouteHalfWidth};
  box->center = {0, 18, 0};
  return go;
}

void BuildBeacon(vx::GameObject* sector, float x, float z, float height, float period, const Palette& p, int n) {
  vx::GameObject* mast = Piece("Beacon" + std::to_string(n), sector, {x, 0, z});
  vx::MeshBuilder m;
  m.Cylinder({0, height / 2, 0}, 0.4f, height, 0);
  m.Sphere({0, height + 0.8f, 0}, 1.1f, 1, 10, 6);
  Mesh("Mast", mast, {}, m, {{Color::Hex(0x606870)}, {p.beacon, p.beacon}});
  // At the same height as the globe on the mast, so that the light seems to come from it.
  vx::GameObject* lamp = Piece("Lamp", mast, {0, height + 0.8f, 0});
  auto* light = lamp->AddComponent<vx::Light>(vx::LightType::Point, p.beacon, 4, 35);
  auto* blink = mast->AddComponent<Blink>();
  blink->frequency = period;
  blink->light = light;
}

void BuildRadar(vx::GameObject* sector, float x, float z, const Palette& p, int n) {
  vx::GameObject* radar = Piece("Radar" + std::to_string(n), sector, {x, 0, z});
  vx::MeshBuilder mast;
  mast.Cylinder({0, 9, 0}, 1.2f, 18, 0);
  mast.Box({0, 0.5f, 0}, {6, 1, 6}, 0);
  Mesh("Mast", radar, {}, mast, {{p.metal}});
  // Kept apart from the mast so that Rotate turns the dish alone.
  vx::GameObject* head = Piece("Head", radar, {0, 19, 0});
  vx::MeshBuilder dish;
  dish.Cone({0, 0, 3}, 6, 2.5f, 0, Quat::Euler(-70, 0, 0), 18);
  dish.Cylinder({0, 1.5f, 5}, 0.3f, 6, 1, Quat::Euler(-70, 0, 0));
  dish.Box({0, -0.5f, 0}, {2.5f, 2.5f, 2.5f}, 1);
  Mesh("Dish", head, {}, dish, {{Color::Hex(0xF0F0F4)}, {p.accent, p.accent * 0.4f}});
  head->AddComponent<Rotate>()->maxSpeed = 120;
}

void BuildWindmill(vx::GameObject* sector, float x, float z, const Palette& p, int n) {
  vx::GameObject* mill = Piece("Windmill" + std::to_string(n), sector, {x, 0, z});
  vx::MeshBuilder tower;
  tower.Cylinder({0, 14, 0}, 1, 28, 0);
  Mesh("Tower", mill, {}, tower, {{p.metal}});
  // The rotor turns about its own y axis, laid flat to face the road: a spinning star of blades.
  vx::GameObject* rotor = Piece("Rotor", mill, {0, 29, 0});
  vx::MeshBuilder blades;
  blades.Sphere({0, 0, 0}, 1.4f, 1, 10, 6);
  // Each box runs through the hub and makes two arms 11 long. Three boxes turned by 120 degrees
  // therefore give six arms, 60 degrees apart.
  for (int b = 0; b < 3; ++b)
    blades.Box({0, 0, 0}, {1.6f, 0.4f, 22}, 0, Quat::Euler(0, 120.0f * static_cast<float>(b), 0));
  Mesh("Blades", rotor, {}, blades, {{Color::Hex(0xF4F4F4)}, {p.accent}});
  rotor->AddComponent<Rotate>()->maxSpeed = 160;
}

void BuildBalloons(vx::GameObject* sector, float x, const Palette& p, int n) {
  for (int i = 0; i < 3; ++i) {
    // The three balloons step forward, up and outward. In sector 4, where n % 3 is 1, they float
    // at heights 15, 37 and 59 and at z = -44, -53 and -62, clear of the walls and short of the
    // pads.
    const float fi = static_cast<float>(i);
    vx::GameObject* b = Piece("Balloon" + std::to_string(n * 3 + i), sector,
                              {x + fi * 14, 6 + fi * 22 + static_cast<float>(n % 3) * 9, kSide * (44 + fi * 9)});
    vx::MeshBuilder m;
    m.Sphere({0, 0, 0}, 2.4f, 0, 14, 10);
    m.Cone({0, -2.6f, 0}, 0.6f, 1, 0, Quat::Euler(180, 0, 0), 8);
    m.Cylinder({0, -4.5f, 0}, 0.05f, 3, 1);
    const Color c = i % 2 == 0 ? p.balloonA : p.balloonB;
    b->AddComponent<vx::MeshRenderer>(Share(m), std::vector<vx::Material>{{c, c * 0.25f, 0.6f}, {Color::Hex(0xDDDDDD)}});
    auto* rb = b->AddComponent<vx::Rigidbody>();
    rb->useGravity = false;  // filled with something lighter than air: the lift is all it feels
    rb->mass = 0.5f;
    rb->drag = 0.35f;
    // Matches the radius of the balloon's sphere; the knot and the string have no collider.
    b->AddComponent<vx::SphereCollider>()->radius = 2.4f;
    b->AddComponent<Balloon>();
  }
}

// Roots that burst out of the ground beside the road: hidden until the bus passes the trigger,
// then the garden wakes, its roots grow 2 s later, stay and wither.
void BuildRoots(vx::GameObject* sector, float triggerX, const Palette& p, int n) {
  // The garden lies 160 beyond the trigger, so the roots come up ahead of the bus and not beside
  // or behind it.
  vx::GameObject* garden = Piece("RootsGarden" + std::to_string(n), sector, {triggerX + 160, 0, kSide * (kRouteHalfWidth + 6)});
  garden->SetActive(false);  // woken by the trigger
  auto* nature = garden->AddComponent<RootsNature>();
  for (int r = 0; r < 4; ++r) {
    const float fr = static_cast<float>(r);
    vx::GameObject* root = Piece("Root" + std::to_string(r), garden, {fr * 22, 0, kSide * fr * 2});
    // Hidden separately from the garden, so waking the garden does not show the roots at once.
    // RootsNature gets them through its `roots` list.
    root->SetActive(false);
    // The clips scale this child, which leaves the root object itself free to be switched on and
    // off.
    vx::GameObject* model = Piece("Model", root, {});
    vx::MeshBuilder m;
    m.Cone({0, 6, 0}, 2.2f, 12, 0, Quat::Euler(0, 0, 18), 8);
    m.Cone({1.5f, 8, 1}, 1.2f, 14, 0, Quat::Euler(-20, 0, -35), 8);
    m.Cone({-1, 5, -1}, 1, 9, 0, Quat::Euler(25, 0, 30), 8);
    m.Sphere({1.8f, 12, 0.5f}, 1.4f, 1, 8, 6);
    model->AddComponent<vx::MeshRenderer>(Share(m), std::vector<vx::Material>{{p.root}, {p.beacon * 0.7f, p.beacon * 0.5f}});
    auto* anim = model->AddComponent<vx::Animator>();
    auto grow = std::make_shared<vx::AnimationClip>("grow");
    // Later roots grow bigger: the four end at scales 1.0, 1.2, 1.4 and 1.6. The wither clip
    // starts from the same value, so the two must change together or the root jumps in size.
    grow->AddTrack("", vx::AnimTracks::LocalScale(1), {{0, 0.05f, vx::Interp::Ease}, {0.8f, 1.0f + 0.2f * fr}});
    auto wither = std::make_shared<vx::AnimationClip>(RootsNature::kWitherState);
    wither->AddTrack("", vx::AnimTracks::LocalScale(1), {{0, 1.0f + 0.2f * fr, vx::Interp::Ease}, {1.5f, 0.02f}});
    anim->AddState("grow", grow);
    anim->AddState(RootsNature::kWitherState, wither);
    nature->roots.push_back(root);
  }
  // Hangs from the sector and not from the garden: as a child of the inactive garden it would be
  // inactive too, and nothing could wake the garden.
  vx::GameObject* trigger = RoadTrigger("RootsTrigger" + std::to_string(n), sector, triggerX, 6);
  trigger->AddComponent<ShowEnterTrigger>()->showObject = garden;
}

// A gate over the road that whooshes as the bus shoots through.
void BuildGate(vx::GameObject* sector, float x, const Palette& p, int n) {
  vx::GameObject* gate = Piece("Gate" + std::to_string(n), sector, {x, 0, 0});
  vx::MeshBuilder m;
  // The pillars stand at z = 34 and -34, so their inner faces at 32.5 stay outside the street
  // walls at 30. The beam is 71 long and ends flush with their outer faces at 35.5.
  for (float s : {1.0f, -1.0f}) m.Box({0, 17, s * (kRouteHalfWidth + 4)}, {3, 34, 3}, 0);
  m.Box({0, 34, 0}, {3, 3, 2 * kRouteHalfWidth + 11}, 1);
  Mesh("Arch", gate, {}, m, {{p.metal}, {p.accent, p.accent * 0.6f}});
  RoadTrigger("WhooshTrigger", gate, 0, 4)->AddComponent<PlaySoundOnEnter>()->soundID = "whoosh";
}

// Lays out one sector by its index. Of the sectors 0 to 10, the even ones get a radar and the odd
// ones a windmill; 1, 5 and 9 get pad B, 3 and 7 pad A, 2, 6 and 10 roots, and 0, 4 and 8 a gate.
void BuildSector(vx::GameObject* sector, int i, const Palette& p) {
  constexpr float L = kRouteSectorLength;
  BuildBeacon(sector, 0.18f * L, kSide * (kRouteHalfWidth + 5), 9, 0.6f, p, 2 * i);
  BuildBeacon(sector, 0.68f * L, kSide * (kRouteHalfWidth + 5), 9, 0.9f, p, 2 * i + 1);
  BuildBalloons(sector, 0.4f * L, p, i);
  if (i % 2 == 0) BuildRadar(sector, 0.55f * L, kSide * 58, p, i);
  else BuildWindmill(sector, 0.55f * L, kSide * 62, p, i);
  // Every second sector has a launch pad; the bus fires pad B by driving past its trigger.
  if (i % 2 == 1) {
    const bool typeB = i % 4 == 1;
    const float padX = 0.8f * L;
    vx::Component* pad = BuildPad(sector, padX, typeB, p, i);
    // Stands inside the service tower, which is 44 high, so just the top of the 46-high mast
    // shows. Numbering from 100 keeps its name apart from the roadside beacons, which use 0 to 21.
    BuildBeacon(pad->gameObject(), -9, 0, 46, 0.5f, p, 100 + i);
    if (typeB) {
      // The action runs long after the build, when the pad may be gone with its sector. It
      // therefore holds a Ref and tests it, not a bare pointer.
      vx::Ref<RocketLauncher_B> ref(static_cast<RocketLauncher_B*>(pad));
      // Placed on the sector, because a trigger under the pad would inherit its z of -85 and miss
      // the road.
      auto* action = RoadTrigger("LaunchTrigger", sector, padX - kLaunchAhead, 6)->AddComponent<ActionOnCollision>();
      action->otherTag = "busDirect";
      action->actionEvent.push_back([ref] {
        if (RocketLauncher_B* b = ref.Get()) b->LaunchRocket();
      });
      // The sound manager is looked up when the trigger fires, so a missing one costs only the
      // sound and not the launch.
      action->actionEvent.push_back([] {
        if (SoundManager* sm = SoundManager::instance.Get()) sm->PlaySound("rocketLaunch");
      });
    }
  } else if (i % 4 == 2) {
    BuildRoots(sector, 0.1f * L, p, i);
  } else {
    BuildGate(sector, 0.3f * L, p, i);
  }
}

// The bubbles from the bus's tail: under the driven body, which the model hangs from.
void BuildExhaust(const RouteWorld& world) {
  if (!world.swing) return;
  // The height comes to -12, measured from the driven body and not from the bus model.
  vx::GameObject* pipe = Piece("ExhaustBubbles", world.swing, {-9, 3 - 15, 0});
  // Emission is along local +z; a yaw of -90 turns that to -x, while the bus drives towards +x.
  pipe->transform()->SetLocalRotation(Quat::Euler(0, -90, 0));  // blown out backwards
  auto* ps = pipe->AddComponent<vx::ParticleSystem>();
  ps->emissionRate = 60;
  ps->maxParticles = 0;
  ps->lifetime = 1.2f;
  ps->startSpeed = 6;
  ps->coneAngle = 25;
  ps->startSize = 0.7f;
  ps->endSize = 1.6f;
  ps->gravity = {0, 1.5f, 0};
  ps->additive = false;
  ps->startColor = {0.75f, 0.9f, 1, 0.75f};
  ps->endColor = {0.9f, 0.95f, 1, 0};
  pipe->AddComponent<Exhaust>();
}

}  // namespace

// Call it after the street and its sectors exist, in the scene that holds `world.swing`: it looks
// up the objects by name and adds to them, and creates no sectors itself.
void BuildRouteScenery(int routeType, const RouteWorld& world) {
  const Palette p = PaletteFor(routeType);
  // The scene being built is not the active one yet: its roots are searched directly.
  vx::GameObject* street = nullptr;
  // Without a swing there is no scene to search, so that case ends in the same error as a missing
  // street.
  if (vx::Scene* scene = world.swing ? world.swing->scene() : nullptr)
    for (size_t r = 0; r < scene->rootCount() && !street; ++r)
      if (scene->root(r)->name() == "Street") street = scene->root(r);
  // Logged and left: the route is then built without any scenery, and without the exhaust as well.
  if (!street) {
    vx::Log::Error("Route_" + std::to_string(routeType) + ": no \"Street\" to place the scenery along");
    return;
  }
  // A sector that is not there is skipped without a message, and the others keep their own index
  // and so their own pieces.
  for (int i = 0; i < kRouteSectorCount; ++i)
    if (vx::GameObject* sector = street->FindChild("Sector" + std::to_string(i))) BuildSector(sector, i, p);
  BuildExhaust(world);
}

}  // namespace game
