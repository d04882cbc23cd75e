// Configurable joints: locked, limited and free axes, joints to the world, and a connected
// body given after creation (the hanging bus model).
#include "PhysicsFixture.h"

namespace vx::test {
namespace {

using Joints = PhysicsTest;

// A kinematic carrier at (0, 10, 0) with a dynamic load jointed below it at (0, 5, 0).
struct Rig {
  Rigidbody* carrier;
  Rigidbody* load;
  ConfigurableJoint* joint;
};

Rig MakeRig(PhysicsTest& t, JointMotion linear, float limit) {
  (void)t;
  GameObject* c = GameObject::Create("Swing");
  c->transform()->SetPosition({0, 10, 0});
  c->AddComponent<BoxCollider>();
  auto* carrier = c->AddComponent<Rigidbody>();
  carrier->isKinematic = true;
  GameObject* l = GameObject::Create("busModel");
  l->transform()->SetPosition({0, 5, 0});
  l->AddComponent<BoxCollider>();
  auto* load = l->AddComponent<Rigidbody>();
  auto* j = c->AddComponent<ConfigurableJoint>();
  j->connectedBody = load;
  j->xMotion = j->yMotion = j->zMotion = linear;
  j->linearLimit = limit;
  j->angularXMotion = j->angularYMotion = j->angularZMotion = JointMotion::Locked;
  return {carrier, load, j};
}

float Gap(const Rig& r) { return Distance(r.carrier->transform()->position(), r.load->transform()->position()); }

TEST_F(Joints, LockedJointHoldsTheLoadWhereItWas) {
  Rig r = MakeRig(*this, JointMotion::Locked, 0);
  Seconds(2);
  EXPECT_TRUE(r.joint->isConnected());
  EXPECT_EQ(World().jointCount(), 1u);
  EXPECT_NEAR(Gap(r), 5, 0.05f);
}

TEST_F(Joints, LimitedJointLetsTheLoadSagToTheLimitAndNoFurther) {
  Rig r = MakeRig(*this, JointMotion::Limited, 0.5f);
  r.load->AddForce({20, 0, 0}, ForceMode::Impulse);  // a hard shove sideways too
  Seconds(3);
  Vec3 offset = r.load->transform()->position() - Vec3{0, 5, 0};
  EXPECT_LT(offset.y, -0.4f) << "gravity pulls it down to the limit";
  EXPECT_GT(offset.y, -0.55f);
  EXPECT_LT(std::fabs(offset.x), 0.55f);
  EXPECT_LT(AngleBetween(r.load->transform()->rotation(), Quat::Identity()), 2.0f) << "angles locked";
}

TEST_F(Joints, FreeJointHoldsNothing) {
  Rig r = MakeRig(*this, JointMotion::Free, 0);
  r.joint->angularXMotion = r.joint->angularYMotion = r.joint->angularZMotion = JointMotion::Free;
  Seconds(1);
  EXPECT_LT(r.load->transform()->position().y, 1.0f);
}

TEST_F(Joints, LoadFollowsMovedCarrier) {
  Rig r = MakeRig(*this, JointMotion::Limited, 0.2f);
  for (int i = 1; i <= 100; ++i) {
    r.carrier->MovePosition({i * 0.1f, 10, 0});
    Steps(1);
  }
  Seconds(1);
  EXPECT_NEAR(r.load->transform()->position().x, 10, 0.3f);
  EXPECT_LT(Gap(r), 5.3f);
}

TEST_F(Joints, JointWithoutConnectedBodyHoldsToTheWorld) {
  Rigidbody* b = Crate("b", {2, 8, 0});
  auto* j = b->gameObject()->AddComponent<ConfigurableJoint>();
  j->xMotion = j->yMotion = j->zMotion = JointMotion::Locked;
  Seconds(2);
  EXPECT_TRUE(j->isConnected());
  EXPECT_NEAR(b->transform()->position().y, 8, 0.05f);
}

TEST_F(Joints, ConnectedBodyGivenLaterUsesThePosesAtThatMoment) {
  // The route builder moves the Swing above the bus model, then connects the joint.
  GameObject* model = GameObject::Create("busModel");
  model->transform()->SetPosition({30, 2, 0});
  model->AddComponent<BoxCollider>();
  auto* modelBody = model->AddComponent<Rigidbody>();
  GameObject* swing = GameObject::Create("Swing");
  swing->AddComponent<BoxCollider>();
  auto* swingBody = swing->AddComponent<Rigidbody>();
  swingBody->useGravity = false;
  swingBody->constraints = kFreezePositionY | kFreezeRotation;
  auto* j = swing->AddComponent<ConfigurableJoint>();
  j->xMotion = j->yMotion = j->zMotion = JointMotion::Locked;
  j->angularXMotion = j->angularYMotion = j->angularZMotion = JointMotion::Locked;
  Steps(1);  // held to the world until it gets its connected body
  swing->transform()->SetPosition(model->transform()->position() + Vec3{0, 15, 0});
  j->connectedBody = modelBody;
  Seconds(1);
  EXPECT_NEAR(model->transform()->position().y, 2, 0.05f) << "hangs from the Swing";
  swingBody->SetVelocity({5, 0, 0});
  Steps(25);
  EXPECT_GT(model->transform()->position().x, 31.0f) << "the driven body drags the model";
  // A 15-unit lever flexes a little under the pull; a wrong frame would be off by metres.
  EXPECT_NEAR(swing->transform()->position().x - model->transform()->position().x, 0, 0.5f);
}

TEST_F(Joints, RemovingABodyDropsItsJointSafely) {
  Rig r = MakeRig(*this, JointMotion::Locked, 0);
  Steps(5);
  Destroy(r.load->gameObject());
  Steps(5);
  EXPECT_FALSE(r.joint->isConnected());
  EXPECT_EQ(World().jointCount(), 0u);
}

}  // namespace
}  // namespace vx::test
