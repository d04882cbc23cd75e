// World and local poses, and re-parenting with and without keeping the world pose.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace vx::test {
namespace {

// Checks poses by worked values and round trips, using NearlyEqual or a tolerance where float
// rounding enters. A local position becomes a world position by the parent's scale, then rotation,
// then position: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and ends at (12, 0, 0).
TEST(Transforms, WorldValuesFollowTheParentChain) {
  Runtime rt;
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(Quat::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c", parent);
  child->transform()->SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(NearlyEqual(child->transform()->position(), {12, 0, 0}));
  EXPECT_NEAR(child->transform()->eulerAngles().y, 90, 1e-3);
  EXPECT_TRUE(NearlyEqual(child->transform()->lossyScale(), {2, 2, 2}));
  child->transform()->SetPosition({10, 4, 0});
  // The way back: the offset from the parent is (0, 4, 0), the turn about y leaves it alone, and
  // scale 2 halves it.
  EXPECT_TRUE(NearlyEqual(child->transform()->localPosition(), {0, 2, 0}));
}

TEST(Transforms, ReparentKeepsOrTakesOverTheWorldPose) {
  struct Case {
    bool keepWorld;
    Vec3 expectedWorld;
  };
  // Keeping the world pose makes the local position (-4, 1, 1); otherwise the local (1, 1, 1)
  // stays and is added to (5, 0, 0).
  for (Case c : {Case{true, {1, 1, 1}}, Case{false, {6, 1, 1}}}) {
    Runtime rt;
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({5, 0, 0});
    GameObject* obj = GameObject::Create("o");
    obj->transform()->SetPosition({1, 1, 1});
    obj->transform()->SetParent(parent->transform(), c.keepWorld);
    EXPECT_EQ(obj->parent(), parent);
    EXPECT_TRUE(NearlyEqual(obj->transform()->position(), c.expectedWorld)) << "keepWorld=" << c.keepWorld;
    // Without a second argument the world pose is kept, so both cases expect the same position as
    // before.
    obj->transform()->SetParent(nullptr);
    EXPECT_EQ(obj->parent(), nullptr);
    EXPECT_TRUE(NearlyEqual(obj->transform()->position(), c.expectedWorld));
  }
}

TEST(Transforms, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{350, 45, 5}}) {
    Quat q = Quat::Euler(e), back = Quat::Euler(q.EulerAngles());
    // Compares turned axes instead of angles, because different angle triples can describe the
    // same rotation.
    for (Vec3 probe : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
      EXPECT_TRUE(NearlyEqual(back * probe, q * probe, 1e-3f)) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Transforms, MatrixInverseUndoesTheModelMatrix) {
  Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(30, 60, 10), {2, 3, 4});
  Vec3 p{0.5f, -2, 7};
  // No scale factor is zero, as the inverse would not exist otherwise.
  EXPECT_TRUE(NearlyEqual(m.Inverse().TransformPoint(m.TransformPoint(p)), p, 1e-3f));
}

}  // namespace
}  // namespace vx::test
