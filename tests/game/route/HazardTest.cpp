// Aliens and the hazard sounds: the spawn point's draw and pause, what an alien does when it
// meets the bus, a "die" object or nothing, and drives through the alien zones of the real
// route scenes. The sounds are checked on a silent audio device, so the players really play.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/route/Alien.h"
#include "game/route/AlienPool.h"
#include "game/route/Blitzer.h"
#include "game/route/Bullet.h"
#include "game/route/Bus.h"
#include "game/route/Police.h"
#include "game/route/Polaroid.h"
#include "game/route/SpawnAlien.h"
#include "game/route/TempoLimit.h"
#include "game/route/UIRoute.h"
#include "game/scenes/RouteHazards.h"
#include "game/scenes/RoutePolice.h"
#include "game/scenes/RouteScenes.h"
#include "game/services/SoundFolder.h"
#include "game/services/SoundManager.h"
#include "tests/game/route/RouteDriver.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

using vx::Vec3;

class HazardTest : public RouteTest {
 protected:
  void SetUp() override {
    device_ = std::make_unique<vx::AudioDevice>(vx::AudioDeviceOptions{.driver = vx::AudioDriver::Null});
    ASSERT_TRUE(device_->IsAvailable()) << device_->Error();
    RouteTest::SetUp();
    vx::SceneManager::RegisterScene("Start", [](vx::SceneBuild&) {});
    RegisterRouteScenes();
    g_->gameControls = GameControls::windowsAndroidExtern;
    vx::GameObject* go = vx::GameObject::Create("SoundManager");
    go->SetActive(false);
    auto* sounds = go->AddComponent<SoundManager>();
    std::string error;
    ASSERT_TRUE(SoundManager::LoadCatalogue(kDataDir / "sounds.json", SoundFolder(), sounds->sounds, &error)) << error;
    go->SetActive(true);
    vx::DontDestroyOnLoad(go);
  }
  void TearDown() override {
    RouteDriver::Release();
    RouteTest::TearDown();
    device_.reset();
  }
  // A booked trip of `distance` on a real route, with neither traffic nor police nor speed
  // zones: only the aliens act on the bus.
  void Load(int routeType, int distance, float presence = 0) {
    LoadBookedTrip(routeType, distance, presence);
    for (const char* off : {"CarSpawner", "SpawnPoints", "Traffic", kSpeedZonesName})
      if (vx::GameObject* o = vx::GameObject::Find(off)) o->SetActive(false);
    if (vx::GameObject* post = vx::GameObject::Find(kPolicePostName); post && presence <= 0) post->SetActive(false);
  }
  bool Playing(const std::string& name) const {
    for (const Sound& s : SoundManager::instance->sounds)
      if (s.name == name) return s.source && s.source->isPlaying();
    return false;
  }
  void StopSounds() { SoundManager::instance->StopAllSounds(); }
  Polaroid* Card() const {
    vx::GameObject* c = vx::GameObject::FindWithTag("polaroid");
    return c ? c->GetComponent<Polaroid>() : nullptr;
  }
  Blitzer* ZoneCamera(int i) const {
    vx::GameObject* c = vx::GameObject::Find(std::string(kHazardsName) + "/AlienZone" + std::to_string(i) + "/AlienCamera");
    return c ? c->GetComponent<Blitzer>() : nullptr;
  }
  SpawnAlien* ZoneSpawn(int i) const {
    vx::GameObject* c = vx::GameObject::Find(std::string(kHazardsName) + "/AlienZone" + std::to_string(i) + "/SpawnAlien");
    return c ? c->GetComponent<SpawnAlien>() : nullptr;
  }
  UIRoute* Monitor() const { return vx::FindObjectOfType<UIRoute>(); }
  int Aliens() const { return static_cast<int>(vx::FindObjectsOfType<Alien>().size()); }

  std::unique_ptr<vx::AudioDevice> device_;
};

// A spawn point on an empty scene, dropping a template that counts its copies.
class SpawnTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    vx::Prefabs::Register("CountedAlien", [this](vx::GameObject& root) {
      ++drops_;
      dropFrames_.push_back(frame_);
      root.AddComponent<Alien>();
    });
    g_->alien = "CountedAlien";
    cam_ = vx::GameObject::Create("Camera")->AddComponent<Blitzer>();
    vx::GameObject* at = vx::GameObject::Create("Spawn");
    at->transform()->SetPosition({10, -2, 5});
    spawn_ = at->AddComponent<SpawnAlien>();
    spawn_->blitzer = cam_;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i, ++frame_) Frames(1);
  }
  int drops_ = 0, frame_ = 0;
  std::vector<int> dropFrames_;
  Blitzer* cam_ = nullptr;
  SpawnAlien* spawn_ = nullptr;
};

TEST_F(SpawnTest, ARichCompanyMeetsMoreAliensFromOneInFifteenFramesInsteadOfOneInTwentyFive) {
  EXPECT_EQ(SpawnAlien::DrawBound(99999), 25);
  EXPECT_EQ(SpawnAlien::DrawBound(100000), 15);
  EXPECT_EQ(SpawnAlien::DrawBound(0), 25);
  EXPECT_EQ(SpawnAlien::DrawBound(-5000), 25);
  // Through the frames: after each drop 12 locked frames, then a 1 on average every 25 or 15
  // frames: about 9000 / 37 = 243 and 9000 / 27 = 333 drops in 9000 frames.
  struct Case {
    int money, low, high;
  };
  for (const Case& c : {Case{99999, 200, 285}, Case{100000, 295, 380}}) {
    SCOPED_TRACE("money " + std::to_string(c.money));
    vx::Random::InitState(11);
    g_->money = c.money;
    drops_ = 0;
    Run(9000);
    EXPECT_GE(drops_, c.low);
    EXPECT_LE(drops_, c.high);
  }
}

TEST_F(SpawnTest, DropsComeAtLeastPointFourSecondsApartAboveThePointWithItsCamera) {
  g_->money = 500;
  std::vector<int> ones(60, 1);  // every draw a 1: only the pause holds the point back
  for (int v : ones) vx::Random::QueueInts({v});
  Run(60);
  ASSERT_GE(dropFrames_.size(), 4u);
  for (size_t i = 1; i < dropFrames_.size(); ++i) {
    const float apart = static_cast<float>(dropFrames_[i] - dropFrames_[i - 1]) * kFrame;
    EXPECT_GE(apart, SpawnAlien::kLockSeconds - 1e-3f);
    EXPECT_LE(apart, SpawnAlien::kLockSeconds + 2 * kFrame);
  }
  const std::vector<Alien*> aliens = vx::FindObjectsOfType<Alien>();
  ASSERT_FALSE(aliens.empty());
  for (const Alien* a : aliens) {
    EXPECT_EQ(a->blitzer.Get(), cam_);
    EXPECT_EQ(a->transform()->position(), (Vec3{10, 2.5f, 5}));
    EXPECT_EQ(a->transform()->rotation(), vx::Quat::Identity());
  }
  // Any draw but a 1 drops nothing.
  vx::Random::ClearQueues();
  Run(20);  // out of the pause
  const int before = drops_;
  for (int v : {0, 2, 24, 14, 3}) vx::Random::QueueInts({v});
  Run(5);
  EXPECT_EQ(drops_, before);
  // A disabled point draws nothing at all.
  spawn_->SetEnabled(false);
  for (int i = 0; i < 5; ++i) vx::Random::QueueInts({1});
  Run(5);
  EXPECT_EQ(drops_, before);
}

TEST_F(HazardTest, WhatAnAlienMeetsDecidesItsFineItsSoundAndItsEnd) {
  enum class Meets { BusWithCamera, BusWithCameraCardOpen, BusWithoutCamera, DieBody, DieTrigger, Nothing };
  struct Case {
    const char* name;
    Meets meets;
    bool fined, shown, cries;
    float gone;  // seconds after the contact (or after the drop, for nothing to meet)
  };
  const Case cases[] = {
      {"bus, camera set", Meets::BusWithCamera, true, true, true, Alien::kDieAfterHit},
      {"bus, card already open", Meets::BusWithCameraCardOpen, true, false, true, Alien::kDieAfterHit},
      {"bus, no camera", Meets::BusWithoutCamera, false, false, false, -1},
      {"die body", Meets::DieBody, false, false, false, 0},
      {"die trigger", Meets::DieTrigger, false, false, false, 0},
      {"nothing", Meets::Nothing, false, false, false, Alien::kLifeSeconds},
  };
  Load(1, 150);
  Blitzer* cam = ZoneCamera(0);
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(Card(), nullptr);
  vx::GameObject* bus = vx::GameObject::FindWithTag("busDirect");
  ASSERT_NE(bus, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seconds(Card()->showTime + 1);  // the card closed, the last alien gone
    const Vec3 busAt = bus->transform()->position();  // a hit nudges it
    StopSounds();
    g_->specialEventCost = 0;
    Monitor()->UpdatePenality(0);
    if (c.meets == Meets::BusWithCameraCardOpen) Card()->Set("an earlier photo", nullptr);
    // Across the road from the bus: it is pushed towards -z, into what it meets there.
    vx::GameObject* thing = nullptr;
    const bool onBus = c.meets == Meets::BusWithCamera || c.meets == Meets::BusWithCameraCardOpen ||
                       c.meets == Meets::BusWithoutCamera;
    const Vec3 start = onBus ? busAt + Vec3{0, 2.5f, 14} : Vec3{busAt.x + 30, 2.5f, 10};
    if (c.meets == Meets::DieBody || c.meets == Meets::DieTrigger) {
      thing = vx::GameObject::Create("DieThing");
      thing->SetTag("die");
      thing->transform()->SetPosition({start.x, 0, 0});
      auto* box = thing->AddComponent<vx::BoxCollider>();
      box->size = {20, 20, 2};
      box->isTrigger = c.meets == Meets::DieTrigger;
    }
    vx::GameObject* go = vx::Instantiate(kAlienPrefab, start);
    ASSERT_NE(go, nullptr);
    vx::Ref<vx::GameObject> alien(go);
    if (c.meets != Meets::BusWithoutCamera) go->GetComponent<Alien>()->SetBlitzer(cam);
    // Until the contact: its start kept where the push takes it.
    float t = 0;
    const float contactZ = onBus ? busAt.z + 3.25f + 1.6f : 1 + 1.6f;
    while (alien.Get() && alien.Get()->transform()->position().z > contactZ + 0.5f && t < 2.5f) {
      Frames(1);
      t += kFrame;
    }
    if (c.meets != Meets::Nothing) ASSERT_LT(t, 2.5f) << "never reached what it meets";
    Frames(3);  // the contact is found and handled
    EXPECT_EQ(g_->specialEventCost, c.fined ? cam->fee : 0);
    EXPECT_EQ(Monitor()->penality.Get()->text, "$" + std::to_string(c.fined ? cam->fee : 0));
    if (c.meets == Meets::BusWithCameraCardOpen) EXPECT_EQ(Card()->shownText(), "an earlier photo");
    else EXPECT_EQ(Card()->isOpen(), c.shown);
    if (c.shown) EXPECT_EQ(Card()->shownText(), "-$ " + std::to_string(cam->fee));
    EXPECT_EQ(Playing("aua_1") || Playing("aua_2"), c.cries);
    EXPECT_EQ(Playing("cameraFlash"), c.fined);
    EXPECT_EQ(cam->photographing(), c.fined) << "the photo is being taken";
    if (c.gone == 0) {
      EXPECT_EQ(alien.Get(), nullptr) << "removed at once";
    } else if (c.gone == Alien::kDieAfterHit) {
      EXPECT_NE(alien.Get(), nullptr);
      Seconds(Alien::kDieAfterHit);
      EXPECT_EQ(alien.Get(), nullptr);
    } else {
      // It lives on for its three seconds, whatever it touched.
      const float lived = t + 3 * kFrame;
      Seconds(Alien::kLifeSeconds - lived - 0.2f);
      EXPECT_NE(alien.Get(), nullptr);
      Seconds(0.4f);
      EXPECT_EQ(alien.Get(), nullptr);
    }
    if (thing) vx::Destroy(thing);
  }
}

TEST_F(HazardTest, EveryRouteHasTwoOrThreeSleepingAlienZonesWithTheirOwnCamerasAndDieStrips) {
  for (int t = 1; t <= 3; ++t) {
    SCOPED_TRACE("Route_" + std::to_string(t));
    Load(t, 400);
    EXPECT_EQ(g_->alien, kAlienPrefab);
    EXPECT_TRUE(vx::Prefabs::Has(g_->alien));
    int zones = 0;
    for (int i = 0; ZoneSpawn(i); ++i, ++zones) {
      SpawnAlien* s = ZoneSpawn(i);
      EXPECT_EQ(s->blitzer.Get(), ZoneCamera(i));
      EXPECT_FALSE(s->isActiveAndEnabled()) << "asleep until the bus comes";
      Blitzer* cam = ZoneCamera(i);
      EXPECT_GE(cam->fee, 50);
      EXPECT_LE(cam->fee, 150);
      EXPECT_EQ(cam->limit.Get(), nullptr) << "it photographs aliens only";
      EXPECT_EQ(cam->polaroid.Get(), Card());
      // The "die" strip along the far wall, across from the spawn point.
      vx::GameObject* strip = vx::GameObject::Find(std::string(kHazardsName) + "/AlienZone" + std::to_string(i) + "/DieStrip");
      ASSERT_NE(strip, nullptr);
      EXPECT_TRUE(strip->CompareTag("die"));
      EXPECT_LT(strip->transform()->position().z, 0);
      EXPECT_GT(s->transform()->position().z, 0);
    }
    EXPECT_GE(zones, 2);
    EXPECT_LE(zones, 3);
    EXPECT_EQ(Aliens(), 0);
  }
}

// A bus held at a steady throttle and steered only round the obstacle rows (never round an
// alien) through every zone of a 150 lm trip: the zones wake as it comes and sleep once it is
// past, and the aliens it runs over are fined and shown.
TEST_F(HazardTest, ABusDrivenSteadilyThroughTheZonesRunsOverAliensAndIsFined) {
  for (int t = 1; t <= 3; ++t) {
    SCOPED_TRACE("Route_" + std::to_string(t));
    vx::Random::InitState(static_cast<uint64_t>(100 + t));
    Load(t, 150);
    g_->specialEventCost = 0;
    std::vector<SpawnAlien*> spawns;
    for (int i = 0; ZoneSpawn(i); ++i) spawns.push_back(ZoneSpawn(i));
    ASSERT_GE(spawns.size(), 2u);
    const float lastX = spawns.back()->transform()->position().x;
    RouteDriver driver(0.6f, true);
    vx::GameObject* model = vx::GameObject::FindWithTag("busDirect");
    int maxAliens = 0, firstFine = 0, photosShown = 0;
    bool wokeBeforeArriving = false;
    std::string firstCaption;
    for (int f = 0; f < static_cast<int>(120 / kFrame) && model->transform()->position().x < lastX + 80; ++f) {
      driver.Drive();
      Frames(1);
      const float x = model->transform()->position().x;
      for (SpawnAlien* s : spawns) {
        const float sx = s->transform()->position().x;
        if (x < sx - kAlienZoneAhead - 20) EXPECT_FALSE(s->isActiveAndEnabled()) << "woke early at " << x;
        if (x > sx - 60 && x < sx - 20 && s->isActiveAndEnabled()) wokeBeforeArriving = true;
      }
      maxAliens = std::max(maxAliens, Aliens());
      if (g_->specialEventCost > 0 && firstFine == 0) {
        firstFine = g_->specialEventCost;
        firstCaption = Card()->shownText();
        ++photosShown;
      }
    }
    RouteDriver::Release();
    ASSERT_GT(model->transform()->position().x, lastX + 40) << "the bus did not get through";
    for (SpawnAlien* s : spawns) EXPECT_FALSE(s->isActiveAndEnabled()) << "asleep again once passed";
    EXPECT_TRUE(wokeBeforeArriving);
    EXPECT_GE(maxAliens, 2) << "aliens to see crossing";
    EXPECT_LE(maxAliens, 12) << "not a flood";
    ASSERT_GT(firstFine, 0) << "no alien was hit";
    EXPECT_EQ(firstCaption, "-$ " + std::to_string(firstFine));
    EXPECT_EQ(Monitor()->penality.Get()->text, "$" + std::to_string(g_->specialEventCost));
    // Every fine is one of the zones' fees.
    int fees = 0;
    for (int i = 0; ZoneCamera(i); ++i) fees += ZoneCamera(i)->fee == firstFine ? 1 : 0;
    EXPECT_GE(fees, 1);
  }
}

// A driver who watches the crossings. Aliens come from the pad at the road's +z edge and cross
// towards -z, so near a crossing the driver keeps to the far (-z) side: an alien dropped now
// needs longer to get there than the bus needs to get through, and only the aliens already out
// count. It reads their positions and motion, and eases off while one would be in its lane as it
// goes through; otherwise it goes on at full throttle. Rows are steered for as the steady driver
// does.
class AlienWatcher {
 public:
  explicit AlienWatcher(std::vector<float> crossings) : crossings_(std::move(crossings)), rows_(0.6f, true) {
    std::vector<vx::GameObject*> found;
    vx::GameObject::FindGameObjectsWithTag("solidObjects", found);
    for (const vx::GameObject* o : found)
      if (o->activeInHierarchy() && !o->GetComponentInParent<vx::Rigidbody>()) rowX_.push_back(o->transform()->position().x);
  }

  void Drive() {
    rows_.Drive();
    vx::GameObject* model = vx::GameObject::FindWithTag("busDirect");
    if (!model) return;
    const Vec3 p = model->transform()->position();
    const auto* rb = model->GetComponent<vx::Rigidbody>();
    // Held back, the bus is judged at the speed it picks up again: a crawl would never find a gap.
    const float vx = std::max(rb ? rb->velocity().x : 0.0f, kGoSpeed);
    const float vz = rb ? rb->velocity().z : 0;
    const float front = p.x + kHalfLength, back = p.x - kHalfLength;
    auto next = std::find_if(crossings_.begin(), crossings_.end(), [back](float c) { return c + kReach > back; });
    if (next == crossings_.end() || *next - kReach - front > kWatchFrom) return;
    // To the far lane only with no row left before the crossing; the rows come first.
    const bool rowBefore = std::any_of(rowX_.begin(), rowX_.end(), [&](float x) { return x > back - kRowClear && x < *next + kReach; });
    if (!rowBefore) vx::Input::SetAxisOverride("Horizontal", std::clamp(-(kFarLane - p.z) * 0.3f + vz * 0.12f, -1.0f, 1.0f));
    // The bus's window over the crossing at its speed, against each alien's window in its lane.
    const float tIn = std::max(0.0f, *next - kReach - front) / vx, tOut = (*next + kReach - back) / vx;
    const float laneTop = p.z + kHalfWidth + kReach, laneBottom = p.z - kHalfWidth - kReach;
    bool clear = true;
    for (const Alien* a : vx::FindObjectsOfType<Alien>()) {
      const Vec3 q = a->transform()->position();
      if (std::fabs(q.x - *next) > 3 * kReach) continue;
      const auto* body = a->GetComponent<vx::Rigidbody>();
      const float az = std::min(body ? body->velocity().z : -Alien::speed, -1.0f);
      const float aIn = (laneTop - q.z) / az, aOut = (laneBottom - q.z) / az;  // moving -z
      if (aOut > 0 && aIn < tOut + kSpare && aOut > tIn - kSpare) clear = false;
    }
    vx::Input::SetAxisOverride("Vertical", clear ? 1.0f : 0.0f);
  }

 private:
  static constexpr float kHalfLength = 7.5f, kHalfWidth = 3.25f;
  static constexpr float kReach = 2.0f;    // an alien's radius and a little
  static constexpr float kWatchFrom = 90;  // the crossing is watched from this far
  static constexpr float kFarLane = -23;   // the lane beside the far wall
  static constexpr float kSpare = 0.15f;   // s on either side of the bus's window
  static constexpr float kGoSpeed = 35;    // units/s
  static constexpr float kRowClear = 12;   // a row this far behind the bus's back is passed

  std::vector<float> crossings_, rowX_;
  RouteDriver rows_;
};

// Skill against the aliens: through the same zones with the same dice, the driver who watches
// the crossings is fined less often than the steady driver who goes on regardless, and still
// gets through in good time.
TEST_F(HazardTest, WatchingTheCrossingsAvoidsTheAliensThatASteadyDriverRunsOver) {
  int steadyFines = 0, watchedFines = 0;
  for (int t = 1; t <= 3; ++t)
    for (uint64_t seed : {11u, 12u, 13u}) {
      SCOPED_TRACE("Route_" + std::to_string(t) + " seed " + std::to_string(seed));
      float seconds[2] = {0, 0};
      for (int watch = 0; watch < 2; ++watch) {
        vx::Random::InitState(seed);
        Load(t, 150);
        g_->specialEventCost = 0;
        std::vector<float> crossings;
        for (int i = 0; ZoneSpawn(i); ++i) crossings.push_back(ZoneSpawn(i)->transform()->position().x);
        ASSERT_GE(crossings.size(), 2u);
        std::sort(crossings.begin(), crossings.end());
        RouteDriver steady(0.6f, true);
        AlienWatcher watcher(crossings);
        vx::GameObject* model = vx::GameObject::FindWithTag("busDirect");
        int f = 0, fines = 0;
        int last = 0;
        for (; f < static_cast<int>(120 / kFrame) && model->transform()->position().x < crossings.back() + 60; ++f) {
          if (watch) watcher.Drive();
          else steady.Drive();
          Frames(1);
          if (g_->specialEventCost != last) ++fines;
          last = g_->specialEventCost;
        }
        RouteDriver::Release();
        ASSERT_GT(model->transform()->position().x, crossings.back() + 40) << (watch ? "watching" : "steady") << " did not get through";
        seconds[watch] = static_cast<float>(f) * kFrame;
        (watch ? watchedFines : steadyFines) += fines;
      }
      // Waiting at a crossing costs seconds, not the trip.
      EXPECT_LT(seconds[1], seconds[0] + 20);
    }
  std::printf("alien fines: steady %d, watching the crossings %d\n", steadyFines, watchedFines);
  EXPECT_GT(steadyFines, 3) << "the steady driver should meet aliens";
  EXPECT_LE(watchedFines * 3, steadyFines) << "watching should avoid most of them";
}

TEST_F(HazardTest, ThePoliceSoundTheSirenAtTheFirstShotEachRocketLaunchesAndExplodesAudibly) {
  g_->currentTrip.passengers.items.clear();
  Load(1, 400, 15);
  vx::GameObject* postGo = vx::GameObject::Find(kPolicePostName);
  ASSERT_NE(postGo, nullptr);
  Police* post = postGo->GetComponent<Police>();
  ASSERT_NE(post, nullptr);
  StopSounds();
  vx::Random::QueueInts({0});  // no rocket this time
  post->Shoot();
  EXPECT_TRUE(Playing("siren"));
  EXPECT_FALSE(Playing("rocketLaunch"));
  StopSounds();
  vx::Random::QueueInts({1, -2, 6, 1});
  Seconds(Police::kShotEvery + 0.05f);
  EXPECT_FALSE(Playing("siren")) << "only the first shot";
  EXPECT_TRUE(Playing("rocketLaunch"));
  const std::vector<Bullet*> rockets = vx::FindObjectsOfType<Bullet>();
  ASSERT_EQ(rockets.size(), 1u);
  EXPECT_FALSE(Playing("ImpactBomb"));
  rockets.front()->Explode();
  EXPECT_TRUE(Playing("ImpactBomb"));
}

// The route's aliens come from copies made at load: a copy taken again lives a life of its own
// (its old timers void, not hit, no camera until the spawn point gives one), and more aliens at
// once than copies still come, one more built each.
TEST_F(HazardTest, PooledAliensStartFreshAndMoreDropsThanCopiesStillCome) {
  Load(1, 150);
  vx::GameObject* poolGo = vx::GameObject::Find(std::string(kHazardsName) + "/AlienPool");
  ASSERT_NE(poolGo, nullptr);
  AlienPool* pool = poolGo->GetComponent<AlienPool>();
  ASSERT_NE(pool, nullptr);
  const int made = pool->builtCount();
  EXPECT_EQ(pool->idleCount(), made);
  EXPECT_GE(made, 16) << "copies for every zone";
  EXPECT_EQ(Aliens(), 0) << "parked copies are not out on the road";
  EXPECT_EQ(ZoneSpawn(0)->pool.Get(), pool);
  const Vec3 at{ZoneSpawn(0)->transform()->position().x, 2.5f, 20};

  Alien* a = pool->Take(at, vx::Quat::Identity());
  ASSERT_NE(a, nullptr);
  vx::Ref<vx::GameObject> go(a->gameObject());
  a->SetBlitzer(ZoneCamera(0));
  EXPECT_EQ(a->transform()->position(), at);
  Seconds(1);
  a->Die();
  Frames(1);
  EXPECT_FALSE(go.Get()->activeSelf()) << "parked, not destroyed";
  EXPECT_EQ(Aliens(), 0);
  // Taken again at once: the first life's end (2 s from now) must not cut the second short.
  Alien* b = pool->Take(at, vx::Quat::Identity());
  ASSERT_EQ(b, a) << "the parked copy is reused";
  EXPECT_EQ(b->blitzer.Get(), nullptr);
  EXPECT_FALSE(b->hit());
  EXPECT_EQ(b->transform()->position(), at);
  EXPECT_EQ(b->transform()->rotation(), vx::Quat::Identity());
  Seconds(Alien::kLifeSeconds - 0.3f);
  EXPECT_TRUE(go.Get()->activeSelf()) << "lives its own three seconds";
  Seconds(0.5f);
  EXPECT_FALSE(go.Get()->activeSelf());

  // Every copy out, then one more.
  std::vector<Alien*> out;
  for (int i = 0; i <= made; ++i) out.push_back(pool->Take(at + Vec3{static_cast<float>(i) * 4, 0, 0}, vx::Quat::Identity()));
  for (const Alien* x : out) EXPECT_NE(x, nullptr);
  EXPECT_EQ(pool->builtCount(), made + 1);
  Frames(1);
  EXPECT_EQ(Aliens(), made + 1);
  Seconds(Alien::kLifeSeconds + 0.2f);
  EXPECT_EQ(Aliens(), 0);
  EXPECT_EQ(pool->idleCount(), made + 1);
}

}  // namespace
}  // namespace game::test
