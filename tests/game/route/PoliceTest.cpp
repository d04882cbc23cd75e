// The police post, the speed cameras and their photo card, and the rockets: the rules on small
// fixtures, and whole drives through the real route scenes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/route/Blitzer.h"
#include "game/route/Bullet.h"
#include "game/route/Bus.h"
#include "game/route/Car.h"
#include "game/route/Police.h"
#include "game/route/Polaroid.h"
#include "game/route/TempoLimit.h"
#include "game/route/UIRoute.h"
#include "game/scenes/RoutePolice.h"
#include "game/scenes/RouteScenes.h"
#include "game/state/SaveGame.h"
#include "tests/game/route/RouteDriver.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

// Checks the police post, the speed cameras with their photo card, and the rockets, partly on bare
// objects and partly on a booked trip in a real route scene. A test that needs certain passengers
// calls Book before Load, then either calls CheckCar, Shoot or TakePicture itself or lets a
// RouteDriver steer the bus into the post or camera. Outcomes are read back from the shared game
// state g_, the current scene name and the components found in the scene. Objects can vanish
// during a frame, so tests that outlive them hold a vx::Ref and compare it with null.
class PoliceTest : public RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    vx::SceneManager::RegisterScene("Start", [](vx::SceneBuild&) {});
    RegisterRouteScenes();
    g_->gameControls = GameControls::windowsAndroidExtern;
  }
  // The axis overrides are static state of vx::Input and would outlast a test. A failed ASSERT
  // returns before the test's own Release, so they are cleared here as well.
  void TearDown() override {
    RouteDriver::Release();
    RouteTest::TearDown();
  }
  // The ids are indexes into passengerTypes and must be in range. The trip stores pointers to
  // those entries, not copies, and the list is cleared first so that repeated bookings in a loop
  // do not add up.
  void Book(std::initializer_list<int> groups) {
    g_->currentTrip.passengers.items.clear();
    for (int id : groups) g_->currentTrip.passengers.items.push_back(&g_->passengerTypes[static_cast<size_t>(id)]);
  }
  // A booked trip on a real route scene, the post always standing (presence 15).
  void Load(int routeType, int distance, float presence = 15) {
    LoadBookedTrip(routeType, distance, presence);
    // With traffic switched off, other cars cannot block or bump the bus, and what a test measures
    // comes from the post, the cameras and the fixed obstacles. A name the scene lacks is skipped.
    for (const char* traffic : {"CarSpawner", "SpawnPoints", "Traffic"})
      if (vx::GameObject* o = vx::GameObject::Find(traffic)) o->SetActive(false);
  }
  // Looks the post up by name on each call and gives null when there is none, so a test can
  // dereference the result directly only while the post stands.
  Police* Post() const {
    vx::GameObject* p = vx::GameObject::Find(kPolicePostName);
    return p ? p->GetComponent<Police>() : nullptr;
  }
  UIRoute* Monitor() const { return vx::FindObjectOfType<UIRoute>(); }
  Polaroid* Card() const {
    vx::GameObject* c = vx::GameObject::FindWithTag("polaroid");
    return c ? c->GetComponent<Polaroid>() : nullptr;
  }
  // The index is the camera's place in SpeedZonesFor of the same route, counted from 0; an index
  // past the last zone gives null.
  Blitzer* Camera(int i) const {
    vx::GameObject* z = vx::GameObject::Find(std::string(kSpeedZonesName) + "/Blitzer" + std::to_string(i));
    return z ? z->GetComponent<Blitzer>() : nullptr;
  }
  int Rockets() const {
    int n = 0;
    for (const Bullet* b : vx::FindObjectsOfType<Bullet>()) n += b ? 1 : 0;
    return n;
  }
};

TEST_F(PoliceTest, ThePostStaysWithChanceFiveInTwentyLessThePresence) {
  struct Case {
    float presence, draw;
    bool stays;
  };
  // Presence 10: a draw of 0..10, staying up to 5; presence 15 and more: every draw stays.
  for (const Case& c : {Case{10, 5.0f, true}, Case{10, 5.01f, false}, Case{10, 0, true}, Case{15, 5.0f, true},
                        Case{20, 0, true}}) {
    SCOPED_TRACE("presence " + std::to_string(c.presence) + " draw " + std::to_string(c.draw));
    g_->currentTrip.policePresence = c.presence;
    vx::GameObject* post = vx::GameObject::Create("Post");
    vx::Ref<vx::GameObject> ref(post);
    post->AddComponent<Police>();
    // Queued after the component is added and before any frame runs, so the post takes this value
    // when it makes its draw in the frames below.
    vx::Random::QueueFloats({c.draw});
    Frames(2);
    EXPECT_EQ(ref.Get() != nullptr, c.stays);
    if (ref.Get()) vx::Destroy(post);
    Frames(1);
  }
  // The real draw's range: with presence 10 about half the posts stay.
  g_->currentTrip.policePresence = 10;
  int stayed = 0;
  // The fixed seed makes the count repeatable. With presence 10 a draw from 0 to 10 stays up to 5,
  // so about 200 of 400 posts are expected; the standard deviation is 10, which puts the bounds
  // 160 and 240 four deviations away.
  vx::Random::InitState(7);
  for (int i = 0; i < 400; ++i) {
    vx::GameObject* post = vx::GameObject::Create("Post");
    vx::Ref<vx::GameObject> ref(post);
    post->AddComponent<Police>();
    Frames(1);
    if (ref.Get()) {
      ++stayed;
      vx::Destroy(post);
    }
  }
  EXPECT_GT(stayed, 160);
  EXPECT_LT(stayed, 240);
}

TEST_F(PoliceTest, TheCameraToleratesTwoLmPerHourAndCaptionsTruncateTheSpeed) {
  // Limit 40: 42 lm/h shown (84 units/s) passes, 42.5 (85) is fined.
  EXPECT_TRUE(Blitzer::Passes(84, 40));
  EXPECT_FALSE(Blitzer::Passes(85, 40));
  EXPECT_TRUE(Blitzer::Passes(0, 0));
  // The shown speed is half the speed in units: 101 gives 50.5, which is cut to 50 where rounding
  // up would print 51. 114 gives exactly 57.
  EXPECT_EQ(Blitzer::Caption(101, 150), "50 lm/h  |  -$ 150");
  EXPECT_EQ(Blitzer::Caption(114, 150), "57 lm/h  |  -$ 150");
}

TEST_F(PoliceTest, EveryRouteHasAPostBetweenRowsAndTwoToFourSignedZonesWithCameras) {
  for (int t = 1; t <= 3; ++t) {
    SCOPED_TRACE("Route_" + std::to_string(t));
    Load(t, 400);
    Police* post = Post();
    ASSERT_NE(post, nullptr);
    ASSERT_NE(post->policeCar.Get(), nullptr);
    const Car* car = post->policeCar.Get()->GetComponent<Car>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->isPolice);
    EXPECT_TRUE(vx::Prefabs::Has(post->bulletPrefab));
    EXPECT_NE(vx::GameObject::FindWithTag("endpoint"), nullptr);
    // The road runs towards +x, so a smaller x is met earlier: the bus has to reach the post
    // before the target.
    const float postX = post->transform()->position().x;
    EXPECT_LT(postX, vx::GameObject::Find("Target")->transform()->position().x);
    const auto zones = SpeedZonesFor(t);
    EXPECT_GE(zones.size(), 2u);
    EXPECT_LE(zones.size(), 4u);
    for (size_t i = 0; i < zones.size(); ++i) {
      Blitzer* cam = Camera(static_cast<int>(i));
      ASSERT_NE(cam, nullptr);
      ASSERT_NE(cam->limit.Get(), nullptr);
      EXPECT_EQ(cam->limit.Get()->limit, zones[i].limit);
      EXPECT_GT(cam->fee, 0);
      // The sign reads its own limit; the photo camera waits switched off.
      EXPECT_EQ(cam->limit.Get()->shownText(), std::to_string(zones[i].limit));
      EXPECT_FALSE(cam->photographing());
      EXPECT_FALSE(cam->effect.Get()->activeSelf());
      // The cameras share one card, which is why a second photo can find it already open.
      EXPECT_EQ(cam->polaroid.Get(), Card());
    }
    // A zone's x is that of its sign, and the camera stands kCameraAfterSign further on. That
    // camera position, not the sign, has to lie before the post.
    EXPECT_LT(zones.back().x + kCameraAfterSign, postX) << "the last zone leads to the post";
  }
}

// Every camera draws into the photo target for its first frame only (the target and the driver's
// state for it are made at load), then rests until a photo: none is left drawing, none counts as
// photographing, and the first photo still draws and ends on its own time.
TEST_F(PoliceTest, CamerasRestFromLoadUntilAPhotoAndAfterIt) {
  Load(1, 400);
  const std::vector<Blitzer*> cams = vx::FindObjectsOfType<Blitzer>();
  ASSERT_GE(cams.size(), 2u);
  for (const Blitzer* b : cams) {
    EXPECT_FALSE(b->photographing()) << b->gameObject()->name();
    EXPECT_EQ(b->photoTarget(), nullptr) << b->gameObject()->name() << ": still drawing into the photo";
  }
  Blitzer* a = Camera(0);
  ASSERT_NE(a, nullptr);
  a->TakePicture(114.0f);
  EXPECT_TRUE(a->photographing());
  EXPECT_EQ(a->photoTarget(), Blitzer::PhotoTexture(g_->blitzerRenderTexture));
  // The extra 0.05 s carries the clock past the end of the photo, so the check does not depend on
  // which frame the limit falls in.
  Seconds(Blitzer::kCamSeconds + 0.05f);
  EXPECT_FALSE(a->photographing());
  EXPECT_EQ(a->photoTarget(), nullptr);
}

TEST_F(PoliceTest, TwoCamerasWithinShowTimeChargeBothButTheCardKeepsTheFirstPhoto) {
  Load(1, 400);
  Blitzer* a = Camera(0);
  Blitzer* b = Camera(1);
  ASSERT_TRUE(a && b && Card());
  // Starting from zero lets the sums below be compared with the fees alone.
  g_->specialEventCost = 0;
  a->TakePicture(114.0f);
  EXPECT_TRUE(a->photographing());
  EXPECT_NE(a->photoTarget(), nullptr);
  EXPECT_EQ(a->photoTarget(), Blitzer::PhotoTexture(g_->blitzerRenderTexture));
  EXPECT_TRUE(a->effect.Get()->activeSelf());
  Frames(3);
  // Three frames later the card still shows the first photo. The second fee is added to the cost
  // and the monitor, but the caption stays that of the first camera: 114 units, so 57 lm/h.
  b->TakePicture();
  EXPECT_EQ(g_->specialEventCost, a->fee + b->fee);
  EXPECT_EQ(Monitor()->penality.Get()->text, "$" + std::to_string(a->fee + b->fee));
  EXPECT_TRUE(Card()->isOpen());
  EXPECT_EQ(Card()->shownText(), Blitzer::Caption(114, a->fee));
  // The photo and the effect end separately: after 0.15 s the camera has stopped drawing while its
  // effect is still on, and a second later the effect is off too.
  Seconds(0.15f);
  EXPECT_FALSE(a->photographing());
  EXPECT_EQ(a->photoTarget(), nullptr);
  EXPECT_TRUE(a->effect.Get()->activeSelf());
  Seconds(1);
  EXPECT_FALSE(a->effect.Get()->activeSelf());
  Seconds(Card()->showTime);
  EXPECT_FALSE(Card()->isOpen());
  // Closed again: the next photo is shown, without a speed for an alien.
  b->TakePicture();
  EXPECT_TRUE(Card()->isOpen());
  EXPECT_EQ(Card()->shownText(), "-$ " + std::to_string(b->fee));
  EXPECT_EQ(g_->specialEventCost, a->fee + 2 * b->fee);
}

TEST_F(PoliceTest, ACheckWithinFiveSecondsOfTheStartRemovesThePostWithoutACheck) {
  // Group 6 ends the game when it is checked after the first five seconds, as the next test shows.
  // Staying on the route with an empty reason therefore proves that no check took place.
  Book({6});
  Load(1, 400);
  Police* post = Post();
  ASSERT_NE(post, nullptr);
  vx::Ref<Police> ref(post);
  post->CheckCar();
  Frames(2);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(Scene(), "Route_1");
  EXPECT_TRUE(g_->gameOverReason.empty());
}

TEST_F(PoliceTest, TheCheckEndsTheGameForIllegalPassengersEvenUnderFireAndAfterShooting) {
  struct Case {
    std::initializer_list<int> groups;
    bool shooting;
    const char* reason;
  };
  // The first and last case are both under fire: illegal passengers give reason 1 even then, and
  // reason 0 is left for a legal group that was shot at.
  for (const Case& c : {Case{{0, 7}, true, "gameOverReason_1"}, Case{{6}, false, "gameOverReason_1"},
                        Case{{0, 1}, true, "gameOverReason_0"}}) {
    SCOPED_TRACE(c.reason);
    Book(c.groups);
    // The previous case left its reason in g_, and a stale text could make this case pass.
    g_->gameOverReason.clear();
    Load(1, 400);
    // Just past the five seconds in which a check merely removes the post.
    Seconds(5.1f);
    Monitor()->policeShooting = c.shooting;
    Post()->CheckCar();
    Frames(2);
    EXPECT_EQ(Scene(), "GameOver");
    EXPECT_EQ(g_->gameOverReason, Text(c.reason));
  }
}

TEST_F(PoliceTest, AGoodCheckRestoresTheSignAndSendsThePoliceCarToTheEndpoint) {
  Book({0, 1});
  Load(1, 400);
  Seconds(5.1f);
  vx::Image* sign = Monitor()->policeBad.Get();
  // Raised to full so that the drop to 0.1 after the check can be seen.
  sign->SetAlpha(1);
  Police* post = Post();
  vx::Ref<vx::GameObject> car = post->policeCar;
  vx::Ref<vx::GameObject> postGo(post->gameObject());
  const vx::Vec3 carAt = car.Get()->transform()->position();
  post->CheckCar();
  ASSERT_NE(car.Get(), nullptr);
  // CheckCar detaches the car at once, before any frame runs. The post is destroyed within the
  // next two frames, and the car must no longer belong to it by then.
  EXPECT_EQ(car.Get()->parent(), nullptr);
  EXPECT_LT((car.Get()->transform()->position() - carAt).Length(), 1e-3f) << "it keeps its place";
  Frames(2);
  EXPECT_EQ(postGo.Get(), nullptr) << "the post is gone";
  ASSERT_NE(car.Get(), nullptr) << "its car drives on";
  EXPECT_FLOAT_EQ(car.Get()->GetComponent<Car>()->agent()->speed(), Police::kCarSpeed);
  EXPECT_NEAR(sign->color.a, 0.1f, 1e-3f);
  const float endX = vx::GameObject::FindWithTag("endpoint")->transform()->position().x;
  Seconds(2);
  const float movedX = car.Get()->transform()->position().x;
  // More than 60 units in two seconds means an average above 30 units/s towards +x; a car that
  // only got its speed set without a destination would fail here.
  EXPECT_GT(movedX, carAt.x + 60) << "towards the endpoint at " << endX;
  EXPECT_EQ(Scene(), "Route_1");
}

TEST_F(PoliceTest, OfficersOnBoardEndTheGameAtTheFirstShotBeforeAnyRocket) {
  Book({10});
  Load(1, 400);
  // A draw of 1 is the one that fires a rocket in the next test, so finding none here is due to
  // the officers on board and not to chance.
  vx::Random::QueueInts({1});
  Post()->Shoot();
  EXPECT_EQ(Rockets(), 0);
  Frames(2);
  EXPECT_EQ(Scene(), "GameOver");
  EXPECT_EQ(g_->gameOverReason, Text("gameOverReason_2"));
}

TEST_F(PoliceTest, ThePoliceFireEverySecondHalfTheTimeAndTheirPostEndsTenSecondsAfterTheFirstShot) {
  Book({0});
  Load(1, 400);
  Police* post = Post();
  vx::Ref<vx::GameObject> postGo(post->gameObject());
  const vx::Vec3 at = post->transform()->position();
  // The first value decides that this shot is fired; the other three become the x, y and z of the
  // rocket's offset, in that order.
  vx::Random::QueueInts({1, -2, 6, 1});  // a rocket, and its offset
  post->Shoot();
  ASSERT_EQ(Rockets(), 1);
  Bullet* rocket = vx::FindObjectsOfType<Bullet>().front();
  EXPECT_NEAR(rocket->transform()->position().y, at.y + Police::kRocketHeight, 1e-3f);
  EXPECT_EQ(rocket->offset(), (vx::Vec3{-2, 6, 1}));
  EXPECT_EQ(rocket->target.Get(), vx::GameObject::FindWithTag("busDirect"));
  EXPECT_TRUE(rocket->isFlying());
  // The two waits bracket the limit: the post still stands after 9.5 s and is gone after 10.5 s.
  Seconds(9.5f);
  EXPECT_NE(postGo.Get(), nullptr);
  Seconds(1);
  EXPECT_EQ(postGo.Get(), nullptr) << "ten seconds after the first shot";
}

TEST_F(PoliceTest, ARocketAimsAboveItsTargetExplodesOnContactAndLeavesItsExplosion) {
  vx::GameObject* target = vx::GameObject::Create("Target");
  target->transform()->SetPosition({100, 0, 0});
  // The two lists hold the ends of the ranges: x and z run from -2 to 1, y is 6 or 7.
  for (auto draws : {std::initializer_list<int>{-2, 6, -2}, std::initializer_list<int>{1, 7, 1}}) {
    vx::GameObject* go = vx::Instantiate(kRocketPrefab, {0, 10, 0});
    ASSERT_NE(go, nullptr);
    Bullet* b = go->GetComponent<Bullet>();
    vx::Random::QueueInts(draws);
    b->StartRocket(target);
    const vx::Vec3 o = b->offset();
    EXPECT_TRUE(o.x >= -2 && o.x <= 1 && o.z >= -2 && o.z <= 1);
    EXPECT_TRUE(o.y == 6 || o.y == 7);
    vx::Destroy(go);
    Frames(1);
  }
  // Unqueued draws stay in range too; the flight ends at the aim point; the explosion stays.
  vx::GameObject* go = vx::Instantiate(kRocketPrefab, {0, 10, 0});
  Bullet* b = go->GetComponent<Bullet>();
  // Taken before the rocket explodes, because the rocket is destroyed and its component can no
  // longer be asked for the explosion.
  vx::Ref<vx::GameObject> boom = b->explosion;
  b->StartRocket(target);
  Frames(1);
  EXPECT_FALSE(boom.Get()->activeSelf());
  Seconds(2);
  // The target stands still at x 100, so the aim point is that position plus the offset, with x
  // between 98 and 101. Two seconds are enough for the rocket to get there and rest.
  const vx::Vec3 aim = target->transform()->position() + b->offset();
  EXPECT_LT((go->transform()->position() - aim).Length(), 0.01f);
  vx::Ref<vx::GameObject> rocket(go);
  b->Explode();
  Frames(3);
  EXPECT_EQ(rocket.Get(), nullptr);
  ASSERT_NE(boom.Get(), nullptr);
  EXPECT_TRUE(boom.Get()->activeSelf());
}

// A driver that holds `cruise` until the bus model passes `slowFrom`, then keeps the shown speed
// near `slowLm` lm/h: the way a player comes to a police post.
struct Approach {
  // slowFrom is a world x, while slowLm is in shown lm/h, half the bus's speed in units.
  float slowFrom, slowLm;
  // The three differ only in throttle. A RouteDriver collects the fixed obstacles when it is
  // constructed, so an Approach must be created after the route has loaded.
  RouteDriver fast{0.5f, true}, brake{-0.6f, true}, creep{0.35f, true};
  // One of the three drives per frame and sets both axes. Near the slow speed it alternates
  // between braking and creeping: with slowLm 30, 62 units/s shows 31 and brakes, 58 shows 29 and
  // creeps.
  void Drive() {
    const vx::GameObject* model = vx::GameObject::FindWithTag("busDirect");
    const vx::GameObject* swing = vx::GameObject::FindWithTag("bus");
    const float x = model ? model->transform()->position().x : 0;
    const float lm = swing ? swing->GetComponent<Bus>()->speed * 0.5f : 0;
    if (x < slowFrom) fast.Drive();
    else if (lm > slowLm) brake.Drive();
    else creep.Drive();
  }
};

TEST_F(PoliceTest, AnIllegalGroupDrivenToThePostEndsTheGameWithReasonOneAndAWholeSave) {
  Book({0, 6});
  const int tripsBefore = g_->trips;
  Load(1, 100);
  Police* post = Post();
  ASSERT_NE(post, nullptr);
  const float postX = post->transform()->position().x;
  // Braking begins 260 units before the post, which leaves road to come down to 30 lm/h.
  Approach driver{postX - 260, 30};
  float topLm = 0, lastX = 0, seconds = 0;
  // Ends as soon as the scene changes, or after 90 simulated seconds if the bus never gets there.
  for (int f = 0; f < static_cast<int>(90 / kFrame) && Scene() == "Route_1"; ++f) {
    driver.Drive();
    // The bus goes with the route scene, so it is looked up again in each pass, and the last
    // values read before the change are kept for the checks below.
    if (const vx::GameObject* s = vx::GameObject::FindWithTag("bus")) topLm = std::max(topLm, s->GetComponent<Bus>()->speed * 0.5f);
    if (const vx::GameObject* m = vx::GameObject::FindWithTag("busDirect")) lastX = m->transform()->position().x;
    seconds += kFrame;
    Frames(1);
  }
  RouteDriver::Release();
  ASSERT_EQ(Scene(), "GameOver") << "top speed " << topLm << " lm/h";
  // The accepted stop lies between 37 units before the post and 13 beyond it.
  EXPECT_NEAR(lastX, postX - 12, 25) << "stopped at the check, after " << seconds << " s";
  EXPECT_EQ(g_->gameOverReason, Text("gameOverReason_1"));
  // The trip monitor's end of the trip ran when the route went: the trip is counted and settled.
  EXPECT_EQ(g_->trips, tripsBefore + 1);
  EXPECT_TRUE(g_->setAfterTripValues);
  // The save the game-over screen writes holds the whole company, the reason among it.
  const std::string save = SaveGame::ToText(*g_);
  const int trips = g_->trips, money = g_->money;
  // Overwritten with -1 so that the equal values after loading can only have come from the save
  // text.
  g_->trips = -1;
  g_->money = -1;
  std::string error;
  EXPECT_TRUE(SaveGame::Load(save, *g_, &error)) << error;
  EXPECT_EQ(g_->trips, trips);
  EXPECT_EQ(g_->money, money);
}

TEST_F(PoliceTest, SpeedingThroughACameraZoneShowsTheFineOnTheHud) {
  Book({0});
  Load(1, 150);
  g_->specialEventCost = 0;
  Blitzer* cam = Camera(0);
  ASSERT_NE(cam, nullptr);
  const float camX = cam->transform()->position().x;
  RouteDriver driver(1.0f, true);
  vx::GameObject* model = vx::GameObject::FindWithTag("busDirect");
  float speedAtCam = 0;
  // Driving on for 30 units past the camera gives it time to react; the frame limit of 60
  // simulated seconds stops a bus that is stuck.
  for (int f = 0; f < static_cast<int>(60 / kFrame) && model->transform()->position().x < camX + 30; ++f) {
    driver.Drive();
    // Updated only while the bus model is before the camera, so it ends as the last speed read
    // ahead of it.
    if (model->transform()->position().x < camX) speedAtCam = vx::GameObject::FindWithTag("bus")->GetComponent<Bus>()->speed;
    Frames(1);
  }
  RouteDriver::Release();
  // A precondition of the test: at or below the limit plus 2 lm/h no fine would be due, and the
  // checks below would fail for the wrong reason.
  ASSERT_FALSE(Blitzer::Passes(speedAtCam, cam->limit.Get()->limit)) << "too slow to be fined: " << speedAtCam << " top " << vx::GameObject::FindWithTag("bus")->GetComponent<Bus>()->TopSpeed();
  EXPECT_EQ(g_->specialEventCost, cam->fee);
  EXPECT_EQ(Monitor()->penality.Get()->text, "$" + std::to_string(cam->fee));
  EXPECT_TRUE(Card()->isOpen());
  // The number in front is left out because the speed when the camera fires need not match
  // speedAtCam exactly.
  EXPECT_NE(Card()->shownText().find(" lm/h  |  -$ " + std::to_string(cam->fee)), std::string::npos);
}

}  // namespace
}  // namespace game::test
