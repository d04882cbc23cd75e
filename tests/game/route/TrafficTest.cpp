// Traffic: the spawner's column and draws, the cars' start, ramming pause, left-behind removal
// and police path, the spawn points' one chance, the self-clearing scenery — on a small street
// — and whole trips with traffic on every real route.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/route/Bus.h"
#include "game/route/Car.h"
#include "game/route/CarSpawnDummy.h"
#include "game/route/CarSpawner.h"
#include "game/route/DestroyExitTrigger.h"
#include "game/route/DestroyRandom.h"
#include "game/route/Route.h"
#include "game/scenes/RouteLook.h"
#include "game/scenes/RouteScenes.h"
#include "game/scenes/RouteTraffic.h"
#include "tests/game/route/RouteDriver.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

using vx::Vec3;

// A street 1000 long (x -500..500) and 60 wide, its navmesh, the route object and a bus body.
class TrafficTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    RegisterTrafficPrefabs();
    vx::GameObject* street = vx::GameObject::Create("Street");
    street->SetTag("street");
    street->transform()->SetPosition({0, -1, 0});
    vx::MeshBuilder b;
    b.Box({0, 0, 0}, {1000, 2, 60});
    street->AddComponent<vx::MeshRenderer>(std::make_shared<vx::Mesh>(b.Build()), std::vector<vx::Material>{});
    auto* surface = vx::GameObject::Create("Navigation")->AddComponent<vx::NavMeshSurface>();
    surface->agentRadius = 2;
    vx::GameObject* routeGo = vx::GameObject::Create("Route");
    routeGo->SetTag("route");
    routeGo->SetActive(false);  // its Start would cut a street it does not have
    route_ = routeGo->AddComponent<Route>();
    route_->traffic = Route::kTraffic;
    traffic_ = vx::GameObject::Create("Traffic");
  }
  // The driven body: tagged "bus", a small sphere at the driven height, with its Bus.
  vx::GameObject* BusBody(Vec3 at) {
    vx::GameObject* swing = vx::GameObject::Create("Swing");
    swing->SetTag("bus");
    swing->transform()->SetPosition(at);
    swing->AddComponent<vx::SphereCollider>()->radius = 1;
    auto* rb = swing->AddComponent<vx::Rigidbody>();
    rb->useGravity = false;
    swing->AddComponent<Bus>();
    return swing;
  }
  CarSpawner* Spawner(int intensity, Vec3 at) {
    vx::GameObject* go = vx::GameObject::Create("CarSpawner");
    go->transform()->SetPosition(at);
    go->SetActive(false);
    auto* s = go->AddComponent<CarSpawner>();
    s->trafficIntensity = intensity;
    s->carParent = traffic_;
    for (int c = 0; c < kCarTypeCount; ++c) {
      s->CarPrefabsPlayerDirection.push_back("Car" + std::to_string(c));
      s->CarPrefabsOppositDirection.push_back("Car" + std::to_string(c) + "Opposit");
    }
    return s;
  }
  Car* PlaceCar(const std::string& prefab, Vec3 at) {
    vx::GameObject* go = vx::Instantiate(prefab, at, vx::Quat::Identity(), traffic_);
    return go ? go->GetComponent<Car>() : nullptr;
  }
  // Cars on the road, in the order they were placed; cars put away for reuse do not count.
  static bool OnRoad(const vx::GameObject* o) {
    const Car* car = o->GetComponent<Car>();
    return !o->IsDestroyRequested() && !(car && car->parked());
  }
  int LiveCars() const {
    int n = 0;
    for (size_t i = 0; i < traffic_->childCount(); ++i) n += OnRoad(traffic_->child(i)) ? 1 : 0;
    return n;
  }
  const vx::GameObject* LiveCar(size_t k) const {
    std::vector<const vx::GameObject*> cars;
    for (size_t i = 0; i < traffic_->childCount(); ++i)
      if (OnRoad(traffic_->child(i))) cars.push_back(traffic_->child(i));
    std::stable_sort(cars.begin(), cars.end(), [](const vx::GameObject* a, const vx::GameObject* b) {
      const Car* ca = a->GetComponent<Car>();
      const Car* cb = b->GetComponent<Car>();
      return (ca ? ca->placement : 0) < (cb ? cb->placement : 0);
    });
    return k < cars.size() ? cars[k] : nullptr;
  }
  static vx::GameObject* Frame(const vx::GameObject& car) { return car.FindChild("Frame"); }

  Route* route_ = nullptr;
  vx::GameObject* traffic_ = nullptr;
};

TEST_F(TrafficTest, TheStartColumnStandsBehindTheSpawnerOneCarEveryTwentyUnits) {
  // Intensity 1 places nothing; 4 places three cars at 520, 540 and 560 behind, each with its
  // jitter of -2..1, all in the bus's direction.
  CarSpawner* none = Spawner(1, {300, 0, -3});
  none->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(LiveCars(), 0);
  vx::Destroy(none->gameObject());

  CarSpawner* s = Spawner(4, {600, 0, -3});
  vx::Random::QueueInts({2, -2, 7, 0, 4, 1});  // type, jitter for each car
  s->gameObject()->SetActive(true);
  Frames(1);
  ASSERT_EQ(LiveCars(), 3);
  const float expectedX[] = {600 - 518.0f, 600 - 540.0f, 600 - 561.0f};
  const char* expectedName[] = {"Car2", "Car7", "Car4"};
  for (size_t i = 0; i < 3; ++i) {
    const vx::GameObject* car = LiveCar(i);
    SCOPED_TRACE(car->name());
    EXPECT_EQ(car->name(), expectedName[i]);
    EXPECT_NEAR(car->transform()->position().x, expectedX[i], 0.5f);
    EXPECT_NEAR(car->transform()->position().z, -3, 0.5f);
    EXPECT_FALSE(car->GetComponent<Car>()->opposit);
  }
  EXPECT_NEAR(s->startPos().x, expectedX[2], 0.01f);  // the car placed last
}

TEST_F(TrafficTest, CarsAreTurnedByTypeAndTheirModelsStillStandUprightAlongTheRoad) {
  for (int type : {0, 5, 6, 8}) {
    SCOPED_TRACE(type);
    const vx::Quat placed = CarSpawner::RotationFor(type);
    const Vec3 expected = type >= 6 ? Vec3{-90, 0, 90} : Vec3{-90, 0, 0};
    const vx::Quat want = vx::Quat::Euler(expected);
    EXPECT_NEAR(std::fabs(placed.x * want.x + placed.y * want.y + placed.z * want.z + placed.w * want.w), 1, 1e-4f);
    for (const char* suffix : {"", "Opposit"}) {
      vx::GameObject* car = vx::Instantiate("Car" + std::to_string(type) + suffix, {0, 0, -3}, placed, traffic_);
      const vx::Transform* frame = Frame(*car)->transform();
      EXPECT_NEAR(frame->up().y, 1, 1e-3f);                                    // upright
      EXPECT_NEAR(std::fabs(frame->right().x), 1, 1e-3f);                      // along the road
      EXPECT_NEAR(frame->right().x, *suffix ? -1.0f : 1.0f, 1e-3f);            // facing its way
    }
  }
  // Parked cars are dropped unrotated and stand upright too.
  vx::GameObject* parked = vx::Instantiate("ParkedCar7", {0, 0, 20}, vx::Quat::Identity(), traffic_);
  EXPECT_NEAR(Frame(*parked)->transform()->up().y, 1, 1e-3f);
}

TEST_F(TrafficTest, WhileTheBusMovesTheSpawnerAddsCarsFarAheadInEitherLane) {
  vx::GameObject* swing = BusBody({0, Route::kSwingHeight, 0});
  CarSpawner* s = Spawner(10, {-400, 0, -3});
  s->gameObject()->SetActive(true);
  vx::Random::QueueInts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // the column: 9 cars
  Frames(1);
  const int column = LiveCars();
  EXPECT_EQ(column, 9);
  Bus* bus = swing->GetComponent<Bus>();
  // Standing still (10 or less) nothing is drawn: a queued 1 would spawn at once.
  bus->speed = 10;
  s->Update();
  EXPECT_EQ(LiveCars(), column);
  // Moving: a draw of 1 spawns; lane 0 in the bus's direction, lane 1 oncoming 6 further along z.
  bus->speed = 11;
  vx::Random::QueueInts({1, 0, 3});
  s->Update();
  vx::Random::QueueInts({1, 1, 6});
  s->Update();
  vx::Random::QueueInts({0});
  s->Update();
  ASSERT_EQ(LiveCars(), column + 2);
  const vx::GameObject* own = LiveCar(static_cast<size_t>(column));
  const vx::GameObject* oncoming = LiveCar(static_cast<size_t>(column + 1));
  EXPECT_EQ(own->name(), "Car3");
  EXPECT_EQ(oncoming->name(), "Car6Opposit");
  EXPECT_NEAR(own->transform()->position().x, 400, 0.01f);
  EXPECT_NEAR(own->transform()->position().z, -3, 0.01f);
  EXPECT_NEAR(oncoming->transform()->position().z, 3, 0.01f);
  vx::Random::ClearQueues();
  Frames(1);  // their Start: the oncoming one is oncoming by where it stands
  EXPECT_FALSE(own->GetComponent<Car>()->opposit);
  EXPECT_TRUE(oncoming->GetComponent<Car>()->opposit);
}

TEST_F(TrafficTest, ACarsDirectionAndStartSpeedFollowWhereItStands) {
  struct Case {
    const char* prefab;
    float z;
    bool opposit;
    float spd;
    float draw;
  };
  // z above 2 makes a car oncoming whatever it was authored as.
  const Case cases[] = {{"Car1", -3, false, -20, 0}, {"Car1", 3, true, 20, 5}, {"Car1Opposit", -3, true, 20, 2.5f},
                        {"Car1", 2, false, -20, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + " at z " + std::to_string(c.z));
    vx::Random::QueueFloats({c.draw});
    Car* car = PlaceCar(c.prefab, {0, 0, c.z});
    ASSERT_NE(car, nullptr);
    Frames(1);
    EXPECT_EQ(car->opposit, c.opposit);
    EXPECT_FLOAT_EQ(car->spd(), c.spd);
    EXPECT_NEAR(car->agent()->velocity().x, -(c.spd + c.draw), 0.5f);
    const float x0 = car->transform()->position().x;
    Seconds(1);
    EXPECT_NEAR(car->transform()->position().x - x0, -(c.spd + c.draw), 2.0f);
    vx::Destroy(car->gameObject());
    Frames(1);
  }
}

TEST_F(TrafficTest, ARammedCarIsLeftToPhysicsForFiveHundredthsOfASecondThenDrivesOn) {
  vx::Random::QueueFloats({0});
  Car* car = PlaceCar("Car2", {0, 0, -3});
  Frames(1);
  vx::NavMeshAgent* agent = car->agent();
  auto* rb = car->GetComponent<vx::Rigidbody>();
  EXPECT_TRUE(rb->isKinematic);
  vx::GameObject* model = vx::GameObject::Create("BusModel");
  model->SetTag("busDirect");
  vx::Collision hit;
  hit.other = model;
  car->OnCollisionEnter(hit);
  EXPECT_FALSE(agent->enabled());
  EXPECT_FALSE(rb->isKinematic);
  runtime_->Frame(0.03f);  // 0.03 s: still off
  EXPECT_FALSE(agent->enabled());
  runtime_->Frame(0.03f);  // 0.06 s: on again, on the navmesh, resuming its velocity
  EXPECT_TRUE(agent->enabled());
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_TRUE(agent->isOnNavMesh());
  Frames(1);
  EXPECT_NEAR(agent->velocity().x, 20, 1);
  // Anything but the bus model is no ramming.
  vx::GameObject* rock = vx::GameObject::Create("Rock");
  hit.other = rock;
  car->OnCollisionEnter(hit);
  EXPECT_TRUE(agent->enabled());
}

TEST_F(TrafficTest, TheBusLeavingACarBehindRemovesItButNeverThePolice) {
  vx::GameObject* swing = BusBody({0, Route::kSwingHeight, 0});
  const vx::Collider& busCollider = *swing->GetComponent<vx::Collider>();
  Car* ahead = PlaceCar("ParkedCar0", {10, 0, -3});
  Car* behind = PlaceCar("ParkedCar0", {-10, 0, -3});
  Car* police = PlaceCar("ParkedCar0", {-20, 0, -3});
  police->isPolice = true;
  vx::GameObject* rock = vx::GameObject::Create("Rock");  // not the bus
  rock->transform()->SetPosition({100, 0, 0});
  const vx::Collider& rockCollider = *rock->AddComponent<vx::SphereCollider>();
  Frames(1);
  for (Car* c : {ahead, behind, police}) c->OnTriggerExit(busCollider);
  behind->OnTriggerExit(rockCollider);
  EXPECT_FALSE(ahead->gameObject()->IsDestroyRequested());  // the bus has not passed it
  EXPECT_TRUE(behind->gameObject()->IsDestroyRequested());
  EXPECT_FALSE(police->gameObject()->IsDestroyRequested());
  Frames(1);
  EXPECT_EQ(LiveCars(), 2);
}

TEST_F(TrafficTest, ACarBuiltDuringTheDriveIsPutAwayLaterWithoutAllocating) {
  // The cars reserved at the start are all out: the next one is built on the road. Putting it
  // away happens in a later, steady frame, hides its models and allocates nothing.
  CarSpawner* spawner = Spawner(1, {0, 0, 0});
  spawner->Reserve("ParkedCar0", 1);
  ASSERT_NE(spawner->Place("ParkedCar0", {10, 0, -3}, vx::Quat::Identity(), traffic_), nullptr);
  vx::GameObject* built = spawner->Place("ParkedCar0", {30, 0, -3}, vx::Quat::Identity(), traffic_);
  ASSERT_NE(built, nullptr);
  Frames(2);
  spawner->Release(built);
  const long long before = vx::bench::Allocations().load();
  spawner->LateUpdate();
  EXPECT_EQ(vx::bench::Allocations().load() - before, 0);
  EXPECT_TRUE(built->GetComponent<Car>()->parked());
  std::vector<vx::MeshRenderer*> models;
  built->GetComponentsInChildren(models);
  ASSERT_FALSE(models.empty());
  for (const vx::MeshRenderer* mr : models) EXPECT_FALSE(mr->enabled());
}

TEST_F(TrafficTest, LeftBehindMeansTheBusHasJustPassedTheCarThroughItsTrigger) {
  // The real volumes: the driven body sweeps past a parked car; it goes once the bus's tail
  // (the body less half the model's 15 units) has cleared the car's nose.
  const vx::Ref<Car> car = PlaceCar("ParkedCar0", {0, 0, -3});
  vx::GameObject* swing = BusBody({-60, Route::kSwingHeight, 12});
  auto* rb = swing->GetComponent<vx::Rigidbody>();
  Frames(2);
  rb->SetVelocity({30, 0, 0});
  float goneAt = 1e9f;
  for (int f = 0; f < 120 && goneAt > 1e8f; ++f) {
    Frames(1);
    if (!car.Get() || car->gameObject()->IsDestroyRequested()) goneAt = swing->transform()->position().x;
  }
  ASSERT_LT(goneAt, 1e8f) << "never removed";
  EXPECT_GT(goneAt - 7.5f, 4.0f);  // the tail is past the nose (the car is 8 long)
  EXPECT_LT(goneAt - 7.5f, 7.0f);  // by a step or two
}

TEST_F(TrafficTest, ThePoliceCarDrivesToACompletePathsEndAndIgnoresAPartialOne) {
  vx::Random::QueueFloats({0});
  Car* car = PlaceCar("ParkedCar0", {0, 0, -3});
  Frames(1);
  car->SetPathDrive({0, 0, 200}, 80);  // off the street: partial, nothing changes
  EXPECT_NEAR(car->agent()->velocity().x, 0, 0.01f);
  Seconds(0.5f);
  EXPECT_NEAR(car->transform()->position().x, 0, 0.5f);
  car->SetPathDrive({400, 0, 10}, 80);
  EXPECT_FLOAT_EQ(car->agent()->speed(), 80);
  Seconds(2);
  EXPECT_GT(car->transform()->position().x, 120);  // about 80 units a second
  Seconds(5);
  EXPECT_NEAR(car->transform()->position().x, 400, 2);
  EXPECT_NEAR(car->transform()->position().z, 10, 2);
}

TEST_F(TrafficTest, ASpawnPointHasOneChanceAtTheBusAndDropsACarBelowItself) {
  vx::GameObject* swing = BusBody({0, Route::kSwingHeight, 0});
  const vx::Collider& busCollider = *swing->GetComponent<vx::Collider>();
  auto point = [&](Vec3 at) {
    vx::GameObject* p = vx::GameObject::Create("CarSpawnDummy");
    p->transform()->SetPosition(at);
    vx::MeshBuilder b;
    b.Box({0, 0, 0}, {1, 1, 1});
    p->AddComponent<vx::MeshRenderer>(std::make_shared<vx::Mesh>(b.Build()), std::vector<vx::Material>{});
    auto* d = p->AddComponent<CarSpawnDummy>();
    d->cars = {"ParkedCar1", "ParkedCar4"};
    d->carParent = traffic_;
    return d;
  };
  CarSpawnDummy* lucky = point({50, 5.4f, 20});
  CarSpawnDummy* unlucky = point({80, 5.4f, -20});
  Frames(1);
  EXPECT_FALSE(lucky->GetComponent<vx::MeshRenderer>()->enabled());  // invisible
  // At traffic level 4 the draw runs from 0 to 8: a 1 drops a car, anything else removes the point.
  vx::Random::QueueInts({1, 1});  // the chance, then the car: the list's second entry
  lucky->OnTriggerEnter(busCollider);
  vx::Random::QueueInts({7});
  unlucky->OnTriggerEnter(busCollider);
  EXPECT_TRUE(lucky->gameObject()->IsDestroyRequested());
  EXPECT_TRUE(unlucky->gameObject()->IsDestroyRequested());
  ASSERT_EQ(LiveCars(), 1);
  const vx::GameObject* dropped = LiveCar(0);
  EXPECT_EQ(dropped->name(), "ParkedCar4");
  EXPECT_NEAR(dropped->transform()->position().y, 0, 1e-4f);
  EXPECT_NEAR(dropped->transform()->position().x, 50, 1e-4f);
  // Its one chance is spent: the bus touching it again in the same frame drops nothing more.
  vx::Random::QueueInts({1, 0});
  lucky->OnTriggerEnter(busCollider);
  EXPECT_EQ(LiveCars(), 1);
  vx::Random::ClearQueues();
  // The chance is one in 13 - traffic: level 4 draws 9 values, so 1 comes about one time in 9.
  int ones = 0;
  for (int i = 0; i < 9000; ++i) ones += vx::Random::Range(0, CarSpawnDummy::kChanceBase - route_->traffic) == 1 ? 1 : 0;
  EXPECT_NEAR(ones, 1000, 150);
}

TEST_F(TrafficTest, SceneryGoesByChanceAtStartAndOnceTheBusModelHasPassedIt) {
  // DestroyRandom: removed when its draw from range[0] (included) to range[1] (excluded) is 1.
  struct Case {
    int lo, hi;
    bool removed;
  };
  const Case cases[] = {{1, 2, true}, {0, 1, false}, {2, 5, false}, {5, 6, false}};
  for (const Case& c : cases) {
    const vx::Ref<vx::GameObject> prop = vx::GameObject::Create("Prop");
    prop->AddComponent<DestroyRandom>()->range = {c.lo, c.hi};
    Frames(1);
    EXPECT_EQ(!prop.Get() || prop->IsDestroyRequested(), c.removed) << c.lo << ".." << c.hi;
  }
  // DestroyExitTrigger: only the bus model ("busDirect") leaving it ahead.
  vx::GameObject* prop = vx::GameObject::Create("Prop");
  prop->transform()->SetPosition({100, 0, 0});
  auto* exit = prop->AddComponent<DestroyExitTrigger>();
  auto body = [](const char* tag, float x) {
    vx::GameObject* o = vx::GameObject::Create(tag);
    o->SetTag(tag);
    o->transform()->SetPosition({x, 0, 0});
    return o->AddComponent<vx::SphereCollider>();
  };
  exit->OnTriggerExit(*body("busDirect", 90));  // left it backwards
  exit->OnTriggerExit(*body("bus", 110));       // the driven body is not the model
  EXPECT_FALSE(prop->IsDestroyRequested());
  exit->OnTriggerExit(*body("busDirect", 110));
  EXPECT_TRUE(prop->IsDestroyRequested());
}

// Whole trips on the real routes, with their traffic, driven attentively at a moderate throttle.
class TrafficTripTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    RegisterRouteScenes();
    g_->gameControls = GameControls::windowsAndroidExtern;
  }
  void TearDown() override {
    RouteDriver::Release();
    RouteTest::TearDown();
  }
};

TEST_F(TrafficTripTest, CarsComeArePassedAndGoWhileSteadyDrivingStillMakesTheNormalTime) {
  for (int type = 1; type <= 3; ++type)
    for (int distance : {150, 400}) {
      SCOPED_TRACE("Route_" + std::to_string(type) + " distance " + std::to_string(distance));
      vx::Random::InitState(static_cast<uint64_t>(type * 1000 + distance));
      g_->currentTrip.targetPlanetId = 3;  // a booked trip, not a test drive
      g_->currentTrip.distance = distance;
      g_->currentTrip.normalTravelTime = (distance / 30) * 2;
      g_->bus.state = 100;
      g_->bus.tank = 240;
      const std::string name = "Route_" + std::to_string(type);
      vx::SceneManager::LoadScene(name);
      for (int i = 0; i < 10 && Scene() != name; ++i) Frames(1);
      // The traffic alone: the police post and the alien zones go off before they draw from the
      // seeded generator.
      for (int i = 0; i < 2; ++i) {
        PoliceOff();
        HazardsOff();
        Frames(1);
      }
      PoliceOff();
      HazardsOff();
      const vx::NavMeshSurface* surface = vx::FindObjectOfType<vx::NavMeshSurface>();
      ASSERT_NE(surface, nullptr);
      EXPECT_GT(surface->tilesBuilt(), 0);
      vx::GameObject* traffic = vx::GameObject::Find("Traffic");
      ASSERT_NE(traffic, nullptr);
      // Cars on the road: those put away for reuse wait parked and do not count.
      auto onRoad = [] {
        std::vector<Car*> cars;
        for (Car* c : vx::FindObjectsOfType<Car>())
          if (!c->parked()) cars.push_back(c);
        return cars;
      };
      {
        std::string where;
        for (const Car* c : onRoad()) where += c->name() + "@" + std::to_string(c->transform()->position().x) + " ";
        EXPECT_EQ(static_cast<int>(onRoad().size()), TrafficIntensityFor(type) - 1) << where;  // the start column
      }
      RouteDriver driver(0.5f, true);  // the steady driver of the route tests
      // Each car on the road once per placing (a reused car is met again), and whether the bus got past it.
      struct Tracked {
        vx::Ref<Car> car;
        int placement;
        bool passed;
      };
      std::set<std::pair<uint32_t, int>> seen;
      size_t maxLive = 0;
      int passedAndGone = 0, frames = 0;
      std::vector<Tracked> tracked;
      for (; frames < 30 * 400 && Scene() == name; ++frames) {
        driver.Drive();
        Frames(1);
        const vx::GameObject* model = vx::GameObject::FindWithTag("busDirect");
        if (!model) break;
        const float busX = model->transform()->position().x;
        const auto cars = onRoad();
        maxLive = std::max(maxLive, cars.size());
        // Cars put away stay put away, far below the road where nothing meets them.
        for (const Car* c : vx::FindObjectsOfType<Car>())
          if (c->parked()) {
            ASSERT_LT(c->transform()->position().y, CarSpawner::kParkingDepth / 2) << c->name() << " parked on the road";
            ASSERT_LT(c->transform()->position().x, CarSpawner::kParkingX / 2) << c->name() << " parked along the road";
          }
        for (Car* c : cars)
          if (seen.insert({c->id().index, c->placement}).second) tracked.push_back({c, c->placement, false});
        for (Tracked& t : tracked) {
          Car* c = t.car.Get();
          if (c && !c->parked() && c->placement == t.placement) {
            t.passed = t.passed || c->transform()->position().x < busX;
            // Started cars drive on the navmesh (unless rammed this moment, or placed beyond
            // the street's end, where the bus never gets).
            EXPECT_TRUE(!c->agent() || c->agent()->isOnNavMesh() || !c->agent()->enabled() ||
                        c->transform()->position().x > kRouteSectorCount * kRouteSectorLength - 5)
                << c->name() << " off the navmesh at x " << c->transform()->position().x;
          } else if (t.passed) {
            ++passedAndGone;
            t.passed = false;
          }
        }
      }
      RouteDriver::Release();
      const float hours = static_cast<float>(frames) * kFrame / 6.676f;
      std::printf("Route_%d %d lm with traffic at throttle 0.50: %.1f h (normal %d), %zu cars met, %d passed and removed, at most %zu live\n",
                  type, distance, hours, g_->currentTrip.normalTravelTime, seen.size(), passedAndGone, maxLive);
      EXPECT_EQ(Scene(), "ControlRoom");
      EXPECT_GT(g_->bus.state, 0);
      EXPECT_LE(hours, static_cast<float>(g_->currentTrip.normalTravelTime));
      EXPECT_GT(static_cast<int>(seen.size()), TrafficIntensityFor(type) - 1);  // the spawner added cars on the way
      EXPECT_GE(passedAndGone, TrafficIntensityFor(type) - 1);
      EXPECT_LE(maxLive, 25u);
    }
}

}  // namespace
}  // namespace game::test
