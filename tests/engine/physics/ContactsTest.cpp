// Contact callbacks: one enter and one exit per touching pair however many points it has,
// triggers, who hears a callback, and bodies removed from inside a callback.
#include "PhysicsFixture.h"

namespace vx::test {
namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, SustainedManyPointContactEntersOnceAndExitsOnceOnBothSides) {
  GameObject* ground = Ground(0);
  auto* gp = ground->AddComponent<ContactProbe>(&journal, "ground");
  Rigidbody* crate = Crate("crate", {0, 0.6f, 0}, {2, 1, 2});  // a face contact: four points
  auto* cp = crate->gameObject()->AddComponent<ContactProbe>(&journal, "crate");
  Seconds(2);
  EXPECT_EQ(World().contactPairCount(), 1u);
  EXPECT_EQ(cp->collisionEnters, 1);
  EXPECT_EQ(gp->collisionEnters, 1);
  EXPECT_EQ(CountOf(journal, "crate.CollisionEnter:ground"), 1);
  EXPECT_EQ(CountOf(journal, "ground.CollisionEnter:crate"), 1);
  EXPECT_EQ(cp->collisionExits + gp->collisionExits, 0);
  EXPECT_GT(cp->lastEnter.normal.y, 0.9f) << "the crate's normal points away from the ground";
  EXPECT_LT(gp->lastEnter.normal.y, -0.9f);
  EXPECT_EQ(cp->lastEnter.collider, ground->GetComponent<BoxCollider>());
  EXPECT_EQ(cp->lastEnter.rigidbody, nullptr);
  EXPECT_EQ(gp->lastEnter.rigidbody, crate);
  EXPECT_NEAR(cp->lastEnter.point.y, 0, 0.05f);

  crate->transform()->SetPosition({0, 5, 0});  // lift it off
  Steps(2);
  EXPECT_EQ(cp->collisionExits, 1);
  EXPECT_EQ(gp->collisionExits, 1);
  Seconds(2);  // falls back: a second contact
  EXPECT_EQ(cp->collisionEnters, 2);
  EXPECT_EQ(cp->collisionExits, 1);
}

TEST_F(Contacts, ImpactReportsRelativeVelocity) {
  Ground(0);
  Rigidbody* ball = Ball("ball", {0, 5.5f, 0});
  auto* p = ball->gameObject()->AddComponent<ContactProbe>(&journal, "ball");
  Seconds(2);
  ASSERT_EQ(p->collisionEnters, 1);
  // The ground is still; seen from the falling ball it comes up at about sqrt(2 g h).
  EXPECT_GT(p->lastEnter.relativeVelocity.y, 8.0f);
  EXPECT_EQ(p->lastEnter.gameObject()->name(), "ground");
  EXPECT_EQ(p->lastEnter.gameObject()->tag(), "Untagged");
}

TEST_F(Contacts, ColliderOnChildReportsToChildAndToTheBodysObject) {
  Ground(0);
  GameObject* bus = GameObject::Create("bus");
  bus->transform()->SetPosition({0, 3, 0});
  GameObject* hull = GameObject::Create("hull", bus);
  hull->transform()->SetLocalPosition({0, -1, 0});
  hull->AddComponent<BoxCollider>()->size = {2, 1, 2};
  auto* rb = bus->AddComponent<Rigidbody>();
  auto* onBus = bus->AddComponent<ContactProbe>(&journal, "bus");
  auto* onHull = hull->AddComponent<ContactProbe>(&journal, "hull");
  Seconds(3);
  EXPECT_EQ(onBus->collisionEnters, 1);
  EXPECT_EQ(onHull->collisionEnters, 1);
  EXPECT_EQ(hull->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  EXPECT_NEAR(bus->transform()->position().y, 1.5f, 0.03f) << "the child's box carries the body";
}

TEST_F(Contacts, KinematicAgainstStaticRaisesNothing) {
  Ground(0);
  Rigidbody* k = Crate("k", {0, 0, 0});  // sunk halfway into the ground
  k->isKinematic = true;
  auto* p = k->gameObject()->AddComponent<ContactProbe>(&journal, "k");
  Seconds(0.5f);
  EXPECT_EQ(p->collisionEnters + p->triggerEnters, 0);
}

TEST_F(Contacts, KinematicBodyThroughTriggerEntersOnceExitsOnce) {
  GameObject* zone = GameObject::Create("policeControl");
  zone->SetTag("policeControl");
  zone->transform()->SetPosition({5, 0, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->size = {2, 4, 4};
  box->isTrigger = true;
  auto* zp = zone->AddComponent<ContactProbe>(&journal, "zone");
  Rigidbody* bus = Crate("bus", {0, 0, 0});
  bus->isKinematic = true;
  auto* bp = bus->gameObject()->AddComponent<ContactProbe>(&journal, "bus");
  bool sawTag = false;
  bp->onTriggerEnter = [&](const Collider& other) { sawTag = other.CompareTag("policeControl"); };
  for (int i = 1; i <= 100; ++i) {
    bus->MovePosition({i * 0.1f, 0, 0});
    Steps(1);
    if (i == 50) {
      EXPECT_EQ(bp->triggerEnters, 1) << "inside the zone";
      EXPECT_EQ(bp->triggerExits, 0);
    }
  }
  EXPECT_EQ(bp->triggerEnters, 1);
  EXPECT_EQ(bp->triggerExits, 1);
  EXPECT_EQ(zp->triggerEnters, 1);
  EXPECT_EQ(zp->triggerExits, 1);
  EXPECT_EQ(CountOf(journal, "zone.TriggerEnter:bus"), 1);
  EXPECT_TRUE(sawTag);
  EXPECT_EQ(bp->collisionEnters + zp->collisionEnters, 0) << "a trigger is not a collision";
}

TEST_F(Contacts, TriggerPushesNothing) {
  GameObject* zone = GameObject::Create("zone");
  zone->transform()->SetPosition({0, 2, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->size = {10, 2, 10};
  box->isTrigger = true;
  Rigidbody* ball = Ball("ball", {0, 5, 0});
  auto* bp = ball->gameObject()->AddComponent<ContactProbe>(&journal, "ball");
  Steps(50);  // 1 s: falls about 4.9, straight through the zone
  EXPECT_EQ(bp->triggerEnters, 1);
  EXPECT_EQ(bp->triggerExits, 1);
  EXPECT_NEAR(ball->velocity().y, -9.81f, 0.05f) << "not slowed by the volume";
}

TEST_F(Contacts, TriggerCarriedByBodyMovesWithIt) {
  GameObject* post = GameObject::Create("post");
  post->transform()->SetPosition({3, 0, 0});
  post->AddComponent<BoxCollider>();
  Rigidbody* car = Crate("car", {0, 0, 0});
  car->useGravity = false;
  auto* sensor = car->gameObject()->AddComponent<SphereCollider>();
  sensor->isTrigger = true;
  sensor->radius = 0.8f;
  auto* p = car->gameObject()->AddComponent<ContactProbe>(&journal, "car");
  car->SetVelocity({1, 0, 0});
  Steps(90);  // the sensor (x + 0.8) reaches the post (2.5) at 1.7 s, the box at 2 s
  EXPECT_EQ(p->triggerEnters, 1);
  EXPECT_EQ(CountOf(journal, "car.TriggerEnter:post"), 1);
  EXPECT_EQ(CountOf(journal, "car.TriggerEnter:car"), 0) << "never with its own body";
}

TEST_F(Contacts, BodyDestroyedInItsOwnEnterHearsNothingMore) {
  // The ball lands on the seam of two slabs: two pairs begin in the same step, and the first
  // enter destroys the ball. The second pair must not reach it, nor the slab under it.
  ContactProbe* slabs[2];
  for (int i = 0; i < 2; ++i) {
    GameObject* slab = GameObject::Create(i ? "right" : "left");
    slab->transform()->SetPosition({i ? 5.0f : -5.0f, -0.5f, 0});
    slab->AddComponent<BoxCollider>()->size = {10, 1, 10};
    slabs[i] = slab->AddComponent<ContactProbe>(&journal, slab->name());
  }
  Rigidbody* ball = Ball("ball", {0, 1, 0});
  auto* bp = ball->gameObject()->AddComponent<ContactProbe>(&journal, "ball");
  int enters = 0;
  bp->onCollisionEnter = [&](const Collision&) {
    ++enters;
    Destroy(bp->gameObject());
  };
  Seconds(2);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(World().bodyCount(), 0u);
  EXPECT_EQ(World().colliderCount(), 2u) << "only the slabs";
  EXPECT_EQ(World().contactPairCount(), 0u);
  EXPECT_EQ(slabs[0]->collisionEnters + slabs[1]->collisionEnters, 1);
  EXPECT_EQ(slabs[0]->collisionExits + slabs[1]->collisionExits, 0)
      << "a pair whose collider left is dropped without exit";
}

TEST_F(Contacts, BodyDeactivatedInsideDispatchIsRemovedAfterIt) {
  // Two balls land in the same step; whichever hears its enter first switches the other off
  // during the dispatch. The other hears nothing and leaves the world once dispatch is over.
  GameObject* ground = Ground(0);
  auto* gp = ground->AddComponent<ContactProbe>(&journal, "ground");
  Rigidbody* a = Ball("a", {-2, 1, 0});
  Rigidbody* b = Ball("b", {2, 1, 0});
  auto* ap = a->gameObject()->AddComponent<ContactProbe>(&journal, "a");
  auto* bp = b->gameObject()->AddComponent<ContactProbe>(&journal, "b");
  ap->onCollisionEnter = [&](const Collision&) { b->gameObject()->SetActive(false); };
  bp->onCollisionEnter = [&](const Collision&) { a->gameObject()->SetActive(false); };
  Seconds(2);
  EXPECT_EQ(ap->collisionEnters + bp->collisionEnters, 1);
  EXPECT_EQ(gp->collisionEnters, 1) << "the removed ball's pair is not reported";
  EXPECT_EQ(World().bodyCount(), 1u);
  GameObject* off = ap->collisionEnters ? b->gameObject() : a->gameObject();
  ap->onCollisionEnter = bp->onCollisionEnter = nullptr;
  off->transform()->SetPosition({0, 1, 5});
  off->SetActive(true);
  Seconds(2);
  EXPECT_EQ(World().bodyCount(), 2u);
  EXPECT_EQ(gp->collisionEnters, 2) << "back in the world, it lands again";
}

TEST_F(Contacts, ColliderDestroyedAloneLeavesBodyFalling) {
  Ground(0);
  Rigidbody* ball = Ball("ball", {0, 1, 0});
  Seconds(1);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
  Destroy(ball->GetComponent<SphereCollider>());
  Seconds(0.5f);
  EXPECT_LT(ball->transform()->position().y, -0.3f) << "no shape: falls through";
}

}  // namespace
}  // namespace vx::test
