// The world as a scene module: dropped with its scene, persistent bodies moving over, gravity,
// and the ray and sphere queries.
#include "PhysicsFixture.h"
#include "engine/core/SceneManager.h"

namespace vx::test {
namespace {

using Worlds = PhysicsTest;

// Checks how a PhysicsWorld lives and dies with its scene, and what gravity, ray and sphere
// queries report. Worlds are looked up as scene modules, so the first test compares the active
// scene's module with the persistent scene's before and after a load. The query tests place their
// objects, run one fixed step and only then ask, so the answers rest on what the world took in
// during that step.
TEST_F(Worlds, SceneChangeDropsTheWorldAndKeepsPersistentBodies) {
  SceneManager::RegisterScene("Route_1", [](SceneBuild& b) {
    GameObject* g = b.scene().CreateObject("ground");
    g->AddComponent<BoxCollider>()->size = {10, 1, 10};
  });
  SceneManager::RegisterScene("Empty", [](SceneBuild&) {});
  SceneManager::LoadScene("Route_1");
  rt.Frame(kFrame);
  ASSERT_EQ(rt.activeScene().name(), "Route_1");
  ASSERT_NE(rt.activeScene().FindModule<PhysicsWorld>(), nullptr) << "the scene's ground built a world";
  EXPECT_EQ(rt.activeScene().FindModule<PhysicsWorld>()->colliderCount(), 1u);
  Rigidbody* keeper = Ball("keeper", {0, 20, 0});
  // Only this ball is marked persistent. "local" stays with Route_1, so a body count of 1 after
  // the load shows that the keeper alone moved over.
  DontDestroyOnLoad(keeper->gameObject());
  Ball("local", {5, 20, 0});
  Steps(5);
  SceneManager::LoadScene("Empty");
  rt.Frame(kFrame);
  ASSERT_EQ(rt.activeScene().name(), "Empty");
  EXPECT_EQ(rt.activeScene().FindModule<PhysicsWorld>(), nullptr) << "the old world went with its scene";
  auto* kept = rt.persistentScene().FindModule<PhysicsWorld>();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->bodyCount(), 1u);
  float vy = keeper->velocity().y;
  // Five steps of 0.02 s give about -0.98. A velocity reset by the move could regain only about
  // -0.4 in the single frame since, so -0.5 tells the two apart.
  EXPECT_LT(vy, -0.5f) << "velocity carried over";
  Steps(10);
  EXPECT_NEAR(keeper->velocity().y, vy - 9.81f * 0.2f, 0.02f) << "still simulated";
}

TEST_F(Worlds, GravityIsSettable) {
  Rigidbody* b = Ball("b", {0, 0, 0});
  EXPECT_NEAR(Physics::gravity().y, -9.81f, 1e-5f);
  // Set after the ball exists, so the change must reach a live body: 50 steps × 0.02 s × 2 = 2
  // units/s along z, and nothing along y.
  Physics::SetGravity({0, 0, 2});
  Steps(50);
  EXPECT_NEAR(b->velocity().z, 2, 0.01f);
  EXPECT_NEAR(b->velocity().y, 0, 1e-5f);
}

struct RayCase {
  // The direction need not be unit length; distances are in world units.
  Vec3 origin, direction;
  float maxDistance;
  const char* expected;  // name of the hit object, nullptr: no hit
  float distance;
};

class Rays : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Rays, NearestSolidWithinRangeTriggersSkipped) {
  Ground(0);
  GameObject* zone = GameObject::Create("zone");
  zone->transform()->SetPosition({0, 3, 0});
  auto* z = zone->AddComponent<BoxCollider>();
  z->size = {4, 1, 4};
  // The zone fills y 2.5 to 3.5, right across the first downward ray, which must pass through to
  // the ground.
  z->isTrigger = true;
  Rigidbody* crate = Crate("crate", {6, 1, 0}, {2, 2, 2});
  crate->useGravity = false;
  Steps(1);
  const RayCase& c = GetParam();
  RaycastHit hit;
  bool got = Physics::Raycast(c.origin, c.direction, c.maxDistance, &hit);
  ASSERT_EQ(got, c.expected != nullptr);
  if (!got) return;
  EXPECT_EQ(hit.gameObject()->name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(Distance(hit.point, c.origin), c.distance, 1e-3f);
  EXPECT_NEAR(Dot(hit.normal, c.direction.Normalized()), -1, 1e-3f) << "faces the ray";
}

// The second row has a direction of length 2: scaling the range of 5 by it would just reach the
// ground 10 below.
INSTANTIATE_TEST_SUITE_P(Table, Rays,
                         ::testing::Values(RayCase{{0, 10, 0}, {0, -1, 0}, 100, "ground", 10},
                                           RayCase{{0, 10, 0}, {0, -2, 0}, 5, nullptr, 0},
                                           RayCase{{0, 1, 0}, {1, 0, 0}, 100, "crate", 5},
                                           RayCase{{6, 10, 0}, {0, -1, 0}, 100, "crate", 8},
                                           RayCase{{0, 1, 0}, {-1, 0, 0}, 100, nullptr, 0}));

TEST_F(Worlds, StaticColliderFollowsItsTransform) {
  GameObject* gate = GameObject::Create("gate");
  gate->AddComponent<BoxCollider>();
  Steps(1);
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
  // The gate has no Rigidbody, so the next step has to pick up the move from its transform.
  gate->transform()->SetPosition({3, 0, 0});
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(hit.gameObject(), gate);
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(Worlds, OverlapSphereFindsTouchingCollidersOnly) {
  Ground(0);
  Crate("near", {1, 1, 0})->useGravity = false;
  Crate("far", {20, 1, 0})->useGravity = false;
  Steps(1);
  std::vector<Collider*> found;
  // The sphere's lowest point is y = 0, exactly the ground's top, so bare contact counts. "near"
  // starts at x = 0.5, inside the radius.
  EXPECT_EQ(Physics::OverlapSphere({0, 1, 0}, 1.0f, found), 2);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->gameObject()->name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ground", "near"}));
}

}  // namespace
}  // namespace vx::test
