// Rigid bodies: falling and resting, force modes, drag, kinematic bodies, frozen axes and the
// rule that a Transform moved by code teleports its body.
#include <functional>

#include "PhysicsFixture.h"

namespace vx::test {
namespace {

using Bodies = PhysicsTest;

// Steps are 0.02 s long, so 25 of them make the half second used in the formulas below.
TEST_F(Bodies, FallingBallFallsFreelyThenRestsOnStaticBox) {
  Ground(0);
  Rigidbody* ball = Ball("ball", {0, 5, 0});
  Steps(25);  // 0.5 s of free fall
  float y = ball->transform()->position().y;
  // The formula gives 5 - 1.226 = 3.774. An integrator that updates velocity before position would
  // fall 9.81 * 0.0004 * 325 = 1.275 instead, and the tolerance has room for that difference.
  EXPECT_NEAR(y, 5 - 0.5f * 9.81f * 0.25f, 0.1f) << "the Transform follows the body while it falls";
  EXPECT_NEAR(ball->velocity().y, -9.81f * 0.5f, 0.1f);
  Seconds(3);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f) << "rests on the top face";
  EXPECT_LT(ball->velocity().Length(), 0.05f);
  EXPECT_NEAR(ball->transform()->position().x, 0, 1e-3f);
}

// One shape dropped onto the ground. The height is measured from the object's origin, not from the
// shape's centre, so an offset collider changes it.
struct RestCase {
  const char* name;
  std::function<void(GameObject*)> addShape;
  unsigned constraints;
  float restHeight;  // of the object's origin above a ground at y = 1
};

class ShapesAtRest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ShapesAtRest, SettleFlatAtTheirHeight) {
  Ground(1);
  GameObject* g = GameObject::Create("body");
  g->transform()->SetPosition({0, 4, 0});
  // The shape is added before the Rigidbody here; FieldsSetAfterAddingApplyAtTheNextStep covers
  // the opposite order.
  GetParam().addShape(g);
  auto* rb = g->AddComponent<Rigidbody>();
  // The capsules need frozen rotation to stay as placed; the boxes settle flat without it.
  rb->constraints = GetParam().constraints;
  Seconds(3);
  EXPECT_NEAR(g->transform()->position().y, 1 + GetParam().restHeight, 0.03f);
  EXPECT_LT(AngleBetween(g->transform()->rotation(), Quat::Identity()), 0.5f);
  EXPECT_LT(rb->velocity().Length(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShapesAtRest,
    ::testing::Values(RestCase{"Box",
                               [](GameObject* g) {
                                 g->AddComponent<BoxCollider>()->size = {2, 1, 2};
                               },
                               kFreezeNone, 0.5f},
                      RestCase{"BoxOffCentre",
                               [](GameObject* g) {
                                 auto* b = g->AddComponent<BoxCollider>();
                                 b->size = {2, 1, 2};
                                 // Raising the centre by half the height puts the bottom face at
                                 // the origin: 0.5 - 1 / 2 = 0, hence a rest height of 0.
                                 b->center = {0, 0.5f, 0};
                               },
                               kFreezeNone, 0.0f},
                      RestCase{"ScaledBox",
                               [](GameObject* g) {
                                 // The collider keeps its default size, so a rest height of 1
                                 // shows that the Transform's scale reaches the shape.
                                 g->transform()->SetLocalScale({2, 2, 2});
                                 g->AddComponent<BoxCollider>();
                               },
                               kFreezeNone, 1.0f},
                      RestCase{"CapsuleAlongX",
                               [](GameObject* g) {
                                 auto* c = g->AddComponent<CapsuleCollider>();
                                 // Lying along X, the capsule rests on its radius of 0.5 and its
                                 // length of 3 plays no part. The upright one below stands on its
                                 // end, at 3 / 2 = 1.5.
                                 c->direction = 0;
                                 c->height = 3;
                               },
                               kFreezeRotationX, 0.5f},  // round about its own axis: would roll freely
                      RestCase{"CapsuleUpright", [](GameObject* g) { g->AddComponent<CapsuleCollider>()->height = 3; },
                               kFreezeRotation, 1.5f}),
    [](const auto& p) { return std::string(p.param.name); });

struct ForceCase {
  ForceMode mode;
  float expectedDeltaV;  // for a push of 4 on a body of mass 2 over one 0.02 s step
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, OneStepChangesVelocityAsTheModeSays) {
  Rigidbody* b = Ball("b", {0, 0, 0});
  b->mass = 2;
  b->useGravity = false;
  b->drag = 0;
  // Mass, gravity and drag reach the body at a step, so one runs before the push is measured.
  Steps(1);  // fields applied
  b->AddForce({4, 0, 0}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(b->velocity().x, GetParam().expectedDeltaV, 1e-4f);
  EXPECT_NEAR(b->velocity().y, 0, 1e-6f);
  Steps(1);
  EXPECT_NEAR(b->velocity().x, GetParam().expectedDeltaV, 1e-4f) << "forces are cleared after the step";
}

// The expected changes are 0.04, 0.08, 2 and 4. They all differ, so a mode that wrongly used or
// ignored the mass or the step length would fail.
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 4.0f / 2 * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 4.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 4.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 4.0f}));

TEST_F(Bodies, ContinuousForceEveryStepAccelerates) {
  // The bus pushes with the same force at every step and reads its velocity back.
  struct Pusher : Component {
    // FixedUpdate uses this pointer unchecked, so it has to be set before the first step.
    Rigidbody* rb = nullptr;
    void FixedUpdate() override { rb->AddForce({10, 0, 0}); }
  };
  Rigidbody* b = Ball("b", {0, 0, 0});
  b->mass = 5;
  b->useGravity = false;
  b->gameObject()->AddComponent<Pusher>()->rb = b;
  Steps(50);  // 1 s
  EXPECT_NEAR(b->velocity().x, 10.0f / 5 * 1.0f, 0.01f);
  // The acceleration is 10 / 5 = 2, which gives 1 unit of travel in 1 s. Stepping velocity before
  // position gives 1.02, still within the tolerance.
  EXPECT_NEAR(b->transform()->position().x, 0.5f * 2 * 1.0f, 0.05f);
}

TEST_F(Bodies, DragSlowsLikeUnityDrag) {
  Rigidbody* b = Ball("b", {0, 0, 0});
  b->useGravity = false;
  b->drag = 5;
  b->SetVelocity({10, 0, 0});
  Steps(1);
  // Drag is linear per step: 10 * (1 - 0.1) = 9. Exponential decay would give about 9.048 and fail
  // the 0.01 tolerance.
  EXPECT_NEAR(b->velocity().x, 10 * (1 - 5 * 0.02f), 0.01f);
}

TEST_F(Bodies, KinematicBodyIgnoresForcesAndGravityAndFollowsItsTransform) {
  Rigidbody* k = Ball("k", {0, 5, 0});
  k->isKinematic = true;
  // The switch to kinematic takes effect at a step, so it must come before the pushes that are
  // meant to be ignored.
  Steps(1);
  k->AddForce({100, 0, 0}, ForceMode::VelocityChange);
  k->AddForce({100, 0, 0});
  Steps(10);
  EXPECT_NEAR(k->transform()->position().x, 0, 1e-5f);
  EXPECT_NEAR(k->transform()->position().y, 5, 1e-5f);
  k->transform()->SetPosition({3, 5, 0});
  Steps(1);
  // This reads the body's own position, not the Transform's, which was just set by hand.
  EXPECT_NEAR(k->position().x, 3, 1e-5f) << "the body follows the Transform";
}

TEST_F(Bodies, KinematicSwitchStopsAndReleasesTheBody) {
  Rigidbody* b = Ball("b", {0, 10, 0});
  Steps(10);
  b->isKinematic = true;
  Steps(1);
  // The height is taken after the step that applies the switch, since the ball may still move
  // until then.
  float held = b->transform()->position().y;
  Steps(20);
  EXPECT_NEAR(b->transform()->position().y, held, 1e-5f);
  b->isKinematic = false;
  Steps(20);
  // Falling from rest for 20 steps, 0.4 s, covers about 0.78, well past the 0.3 asked for.
  EXPECT_LT(b->transform()->position().y, held - 0.3f) << "dynamic again: falls";
}

TEST_F(Bodies, KinematicBodyPushesDynamicOne) {
  Rigidbody* crate = Crate("crate", {0, 0, 0});
  crate->useGravity = false;
  Rigidbody* pusher = Crate("pusher", {-2, 0, 0});
  pusher->isKinematic = true;
  auto* pp = pusher->gameObject()->AddComponent<ContactProbe>(&journal, "pusher");
  for (int i = 1; i <= 50; ++i) {
    // Each target is computed from i instead of being added up, so rounding does not accumulate.
    // The last is -2 + 50 * 0.05 = 0.5.
    pusher->MovePosition({-2 + i * 0.05f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
  EXPECT_GT(crate->transform()->position().x, 1.3f) << "pushed out of the way";
  EXPECT_EQ(CountOf(journal, "pusher.CollisionEnter:crate"), 1) << "kinematic against dynamic collides";
  EXPECT_EQ(pp->collisionEnters, 1);
}

// A kinematic body moved far in one step pushes what it lands next to with the speed of that
// move; marked as a jump it arrives at rest. Either way it ends where its Transform says.
TEST_F(Bodies, AKinematicBodyTeleportedArrivesWithoutTheSpeedOfTheJump) {
  struct Case {
    bool teleported;
    // The moved case has no real upper limit: about 499 units in one 0.02 s step is a speed near
    // 25000. The teleported case allows up to 5 because the slight overlap may still push the
    // crates apart.
    float minSpeed, maxSpeed;  // of the crate it lands against
  } cases[] = {{false, 20, 1e9f}, {true, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teleported ? "teleported" : "moved");
    Rigidbody* crate = Crate("crate", {0, 0, 0});
    crate->useGravity = false;
    Rigidbody* k = Crate("k", {-500, 0, 0});
    k->isKinematic = true;
    Steps(1);
    // The jump is marked before the Transform changes, so the mark is already there when the next
    // step picks up the move.
    if (c.teleported) k->Teleported();
    k->transform()->SetPosition({-0.95f, 0, 0});  // just touching the crate
    Steps(2);
    EXPECT_NEAR(k->transform()->position().x, -0.95f, 1e-4f);
    const float speed = crate->velocity().Length();
    EXPECT_GE(speed, c.minSpeed);
    EXPECT_LE(speed, c.maxSpeed);
    Destroy(crate->gameObject());
    Destroy(k->gameObject());
    // This step lets the destroyed bodies leave the world before the next case puts a new crate in
    // the same place.
    Steps(1);
  }
}

struct FreezeCase {
  unsigned constraints;
  // Used as a mask: it multiplies the expected travel, so a frozen axis expects 0.
  Vec3 moves;  // 1 on the axes that may move
};

class FreezeAxes : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeAxes, FrozenAxesNeitherMoveNorTurn) {
  Rigidbody* b = Crate("b", {0, 0, 0});
  b->useGravity = false;
  b->constraints = GetParam().constraints;
  Steps(1);
  b->AddForce({1, 1, 1}, ForceMode::VelocityChange);
  b->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Steps(10);
  Vec3 p = b->transform()->position();
  Vec3 m = GetParam().moves;
  // A speed of 1 over 10 steps of 0.02 s gives 0.2 on a free axis.
  EXPECT_NEAR(p.x, 0.2f * m.x, 1e-3f);
  EXPECT_NEAR(p.y, 0.2f * m.y, 1e-3f);
  EXPECT_NEAR(p.z, 0.2f * m.z, 1e-3f);
  // The torque acts about Y alone, so this one bit decides whether the crate turns, also when it
  // is set as part of a combined constant.
  bool turns = !(GetParam().constraints & kFreezeRotationY);
  EXPECT_EQ(AngleBetween(b->transform()->rotation(), Quat::Identity()) > 1.0f, turns);
}

INSTANTIATE_TEST_SUITE_P(Table, FreezeAxes,
                         ::testing::Values(FreezeCase{kFreezeNone, {1, 1, 1}}, FreezeCase{kFreezePositionX, {0, 1, 1}},
                                           FreezeCase{kFreezePositionY | kFreezeRotationY, {1, 0, 1}},
                                           FreezeCase{kFreezePositionZ | kFreezeRotation, {1, 1, 0}},
                                           FreezeCase{kFreezeAll, {0, 0, 0}}));

TEST_F(Bodies, FrozenHeightHoldsAgainstGravity) {
  Rigidbody* b = Ball("b", {0, 4, 0});
  // No step runs between creating the ball and freezing it, so the very first step must already
  // honour the constraint. Unfrozen, it would fall about 4.9 in this second.
  b->constraints = kFreezePositionY;
  Seconds(1);
  EXPECT_NEAR(b->transform()->position().y, 4, 1e-5f);
}

TEST_F(Bodies, TransformSetByCodeTeleportsAndKeepsVelocity) {
  Rigidbody* b = Ball("b", {0, 0, 0});
  b->useGravity = false;
  b->SetVelocity({1, 0, 0});
  Steps(5);
  b->transform()->SetPosition({100, 7, 0});
  Steps(1);
  // One step at speed 1 adds 0.02 to the new place. Had the body overwritten the Transform
  // instead, x would be about 0.12.
  EXPECT_NEAR(b->transform()->position().x, 100.02f, 1e-3f) << "moved from the new place";
  EXPECT_NEAR(b->transform()->position().y, 7, 1e-4f);
  EXPECT_NEAR(b->velocity().x, 1, 1e-4f);
}

TEST_F(Bodies, FieldsSetAfterAddingApplyAtTheNextStep) {
  // Game code adds the component, then sets its fields.
  GameObject* g = GameObject::Create("late");
  auto* rb = g->AddComponent<Rigidbody>();
  // The collider arrives after the body and is resized after that, so the next step has to pick up
  // both the shape and its size.
  auto* box = g->AddComponent<BoxCollider>();
  box->size = {4, 4, 4};
  rb->useGravity = false;
  Steps(1);
  EXPECT_NEAR(rb->transform()->position().y, 0, 1e-6f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, &hit));
  // Half of the new height of 4 puts the top face at y = 2, where the downward ray from y = 10
  // must hit.
  EXPECT_NEAR(hit.point.y, 2, 1e-3f) << "the box has its new size";
  EXPECT_EQ(hit.rigidbody(), rb);
}

}  // namespace
}  // namespace vx::test
