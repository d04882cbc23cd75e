// Contact materials: friction, rolling friction and restitution authored on colliders, combined
// per touching pair, and taken from the part of a compound body that touches.
#include <algorithm>

#include "PhysicsFixture.h"

namespace vx::test {
namespace {

class Materials : public PhysicsTest {
 protected:
  // How high the body climbs again (above its resting height of 0.5) once its first fall has
  // been stopped by the ground.
  float ReboundHeight(Rigidbody* body, float seconds) {
    float peak = 0;
    bool stopped = false;
    for (float s = 0; s < seconds; s += 0.02f) {
      Steps(1);
      if (!stopped && body->velocity().y >= 0 && body->transform()->position().y < 1) stopped = true;
      if (stopped) peak = std::max(peak, body->transform()->position().y);
    }
    return stopped ? peak - 0.5f : -1;
  }
};

TEST_F(Materials, TheLargerRestitutionOfAPairDecidesTheBounce) {
  struct Case {
    float ball, ground;
    float minRebound, maxRebound;  // from a drop of 4.5 units
  };
  const Case cases[] = {
      {0, 0, -0.01f, 0.05f},   // Bullet's default: dead
      {0, 0.8f, 2.2f, 3.6f},   // a bouncy ground throws back a dead ball (0.8² × 4.5 = 2.9)
      {0.8f, 0, 2.2f, 3.6f},   // and the other way round
      {0.3f, 0.8f, 2.2f, 3.6f},
      {1, 1, 3.8f, 4.8f},      // elastic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ball) + " on " + std::to_string(c.ground));
    rt.ResetScenes();
    GameObject* ground = Ground(0);
    ground->GetComponent<BoxCollider>()->restitution = c.ground;
    Rigidbody* ball = Ball("ball", {0, 5, 0});
    ball->GetComponent<SphereCollider>()->restitution = c.ball;
    const float rebound = ReboundHeight(ball, 2.5f);
    EXPECT_GE(rebound, c.minRebound);
    EXPECT_LE(rebound, c.maxRebound);
  }
}

TEST_F(Materials, FrictionOfBothCollidersSlowsASlide) {
  struct Case {
    float crate, ground;
    float minSpeed, maxSpeed;  // after 0.5 s of sliding from 6 units/s
  };
  // Deceleration g × crate × ground: 0 keeps 6, the default 0.25 loses 1.2, 1 × 1 stops it.
  const Case cases[] = {{0, 1, 5.9f, 6.01f}, {0.5f, 0.5f, 4.5f, 5.1f}, {1, 1, 0, 1.2f}, {2, 0.5f, 0.0f, 1.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.crate) + " on " + std::to_string(c.ground));
    rt.ResetScenes();
    GameObject* ground = Ground(0, {200, 1, 40});
    ground->GetComponent<BoxCollider>()->friction = c.ground;
    Rigidbody* crate = Crate("crate", {0, 0.5f, 0});
    crate->GetComponent<BoxCollider>()->friction = c.crate;
    crate->constraints = kFreezeRotation;
    crate->drag = 0;
    Steps(10);  // settled on the ground
    crate->SetVelocity({6, 0, 0});
    Steps(25);
    EXPECT_GE(crate->velocity().x, c.minSpeed);
    EXPECT_LE(crate->velocity().x, c.maxSpeed);
  }
}

TEST_F(Materials, RollingFrictionSlowsARollingBall) {
  for (float rolling : {0.0f, 0.2f}) {
    SCOPED_TRACE(rolling);
    rt.ResetScenes();
    Ground(0, {400, 1, 40});
    Rigidbody* ball = Ball("ball", {0, 0.5f, 0});
    ball->GetComponent<SphereCollider>()->rollingFriction = rolling;
    ball->angularDrag = 0;
    ball->drag = 0;
    Steps(10);
    ball->SetVelocity({4, 0, 0});
    ball->SetAngularVelocity({0, 0, -8});  // rolling, not sliding
    Seconds(2);
    if (rolling == 0)
      EXPECT_GT(ball->velocity().x, 3.5f);
    else
      EXPECT_LT(ball->velocity().x, 2.5f);
  }
}

// One body of two parts, a bouncy one and a dead one: what it lands on decides.
TEST_F(Materials, ACompoundBodyBouncesWithThePartThatTouches) {
  for (bool bouncyBelow : {true, false}) {
    SCOPED_TRACE(bouncyBelow ? "bouncy part below" : "bouncy part above");
    rt.ResetScenes();
    Ground(0);
    GameObject* body = GameObject::Create("body");
    body->transform()->SetPosition({0, 5, 0});
    auto* below = GameObject::Create("below", body)->AddComponent<SphereCollider>();
    below->radius = 0.5f;
    auto* above = GameObject::Create("above", body)->AddComponent<SphereCollider>();
    above->radius = 0.5f;
    above->transform()->SetLocalPosition({0, 1.5f, 0});
    (bouncyBelow ? below : above)->restitution = 0.9f;
    auto* rb = body->AddComponent<Rigidbody>();
    rb->constraints = kFreezeRotation;
    const float rebound = ReboundHeight(rb, 2.5f);
    if (bouncyBelow)
      EXPECT_GT(rebound, 2.5f);
    else
      EXPECT_LT(rebound, 0.05f);
  }
}

}  // namespace
}  // namespace vx::test
