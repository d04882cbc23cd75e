// Navigation contracts: paths over a small authored road, agents driven by velocity, the
// hand-over of a body between agent and physics, and crowd membership over a lifetime.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace vx::test {

class NavTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  void SetUp() override {
    // A road 200 long (x 0..200) and 20 wide (z -10..10), its deck's top at y = 0, plus a
    // separate platform far away that no path reaches.
    Road("Road", {100, -1, 0}, {200, 2, 20});
    Road("Island", {100, -1, 200}, {20, 2, 20});
    GameObject* decor = GameObject::Create("Decor");  // untagged: not part of the navmesh
    MeshBuilder b;
    b.Box({0, 0, 0}, {50, 2, 50});
    decor->transform()->SetPosition({100, -1, -80});
    decor->AddComponent<MeshRenderer>(std::make_shared<Mesh>(b.Build()), std::vector<Material>{});
    GameObject* nav = GameObject::Create("Nav");
    surface = nav->AddComponent<NavMeshSurface>();
  }
  void Road(const char* name, Vec3 at, Vec3 size) {
    GameObject* road = GameObject::Create(name);
    road->SetTag("street");
    road->transform()->SetPosition(at);
    MeshBuilder b;
    b.Box({0, 0, 0}, size);
    road->AddComponent<MeshRenderer>(std::make_shared<Mesh>(b.Build()), std::vector<Material>{});
  }
  NavMeshAgent* Agent(Vec3 at, bool withBody = false) {
    GameObject* go = GameObject::Create("Agent");
    go->transform()->SetPosition(at);
    if (withBody) {
      go->AddComponent<BoxCollider>()->size = {4, 2, 2};
      auto* rb = go->AddComponent<Rigidbody>();
      rb->useGravity = false;
    }
    return go->AddComponent<NavMeshAgent>();
  }
  void Seconds(float s) {
    for (float t = 0; t < s; t += kFrame) rt.Frame(kFrame);
  }
  NavWorld& World() { return NavWorld::Of(rt.activeScene()); }

  Runtime rt;
  NavMeshSurface* surface = nullptr;
};

TEST_F(NavTest, BuildsOnlyTilesHoldingTaggedMeshes) {
  EXPECT_TRUE(World().hasNavMesh());
  EXPECT_EQ(surface->triangleCount(), 24);  // the two tagged boxes; the decor is left out
  // 200 x 220 at 64 units a tile is 4 x 4 tiles; the empty ones between road and island stay unbuilt.
  EXPECT_GT(surface->tilesBuilt(), 0);
  EXPECT_LT(surface->tilesBuilt(), 16);
  Vec3 p;
  EXPECT_TRUE(World().NearestPoint({50, 0, 0}, {1, 2, 1}, &p));
  EXPECT_NEAR(p.y, 0, 0.3f);
  EXPECT_FALSE(World().NearestPoint({100, 0, -80}, {1, 2, 1}, &p));  // the untagged decor
}

TEST_F(NavTest, PathsAreCompleteOnTheRoadAndPartialOffIt) {
  NavMeshAgent* a = Agent({5, 0, 0});
  ASSERT_TRUE(a->isOnNavMesh());
  struct Case {
    Vec3 dest;
    NavMeshPathStatus status;
  };
  const Case cases[] = {
      {{190, 0, 5}, NavMeshPathStatus::PathComplete},   // across the road
      {{100, 0, -40}, NavMeshPathStatus::PathPartial},  // beside the road
      {{100, 0, 200}, NavMeshPathStatus::PathPartial},  // on the island, not connected
  };
  for (const Case& c : cases) {
    NavMeshPath path;
    EXPECT_TRUE(a->CalculatePath(c.dest, path));
    EXPECT_EQ(path.status, c.status) << c.dest.x << "," << c.dest.z;
    ASSERT_FALSE(path.corners.empty());
    if (c.status == NavMeshPathStatus::PathPartial) {
      EXPECT_LT(path.corners.back().z, 10.0f);  // ends on the road
    }
  }
  // An agent placed off the mesh is not on it and finds no path.
  NavMeshAgent* off = Agent({100, 0, -80});
  EXPECT_FALSE(off->isOnNavMesh());
  NavMeshPath path;
  EXPECT_FALSE(off->CalculatePath({50, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(off->SetPath(path));
}

TEST_F(NavTest, SetPathDrivesToTheEndAtTheAgentsSpeed) {
  NavMeshAgent* a = Agent({5, 0, 0});
  a->SetSpeed(20);
  NavMeshPath path;
  ASSERT_TRUE(a->CalculatePath({150, 0, 4}, path));
  ASSERT_TRUE(a->SetPath(path));
  Seconds(2);
  const Vec3 mid = a->transform()->position();
  EXPECT_GT(mid.x, 5 + 20 * 2 * 0.8f);
  EXPECT_LT(mid.x, 5 + 20 * 2 * 1.05f);
  Seconds(8);
  EXPECT_NEAR(a->transform()->position().x, 150, 1.5f);
  EXPECT_NEAR(a->transform()->position().z, 4, 1.5f);
}

TEST_F(NavTest, AVelocityMovesAlongTheRoadAndStopsAtItsEdge) {
  NavMeshAgent* a = Agent({20, 0, 0});
  a->SetVelocity({-15, 0, 0});
  Seconds(1);
  EXPECT_NEAR(a->transform()->position().x, 20 - 15, 1.5f);
  EXPECT_NEAR(a->velocity().x, -15, 0.5f);
  Seconds(3);  // would be at -40: the road ends at 0 (less the agent's radius)
  const Vec3 p = a->transform()->position();
  EXPECT_GT(p.x, -0.5f);
  EXPECT_LT(p.x, 3);
  EXPECT_NEAR(p.y, 0, 0.3f);
  EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavTest, AnEnabledAgentCarriesItsBodyKinematicallyADisabledOneLeavesItToPhysics) {
  NavMeshAgent* a = Agent({50, 0, 0}, true);
  auto* rb = a->GetComponent<Rigidbody>();
  EXPECT_TRUE(rb->isKinematic);
  a->SetVelocity({10, 0, 0});
  Seconds(1);
  EXPECT_NEAR(rb->position().x, 60, 1.5f);  // the body follows the agent
  a->SetEnabled(false);
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_EQ(World().agentsInCrowd(), 0);
  rt.Frame(kFrame);               // the switch reaches the physics world at its next step
  rb->SetVelocity({0, 0, 30});  // physics alone moves it now, off the road's side
  Seconds(1);
  EXPECT_GT(a->transform()->position().z, 20);
  rb->SetVelocity({});
  // Back on the road and enabled again: it joins where it stands and resumes its velocity.
  a->transform()->SetPosition({70, 0, 0});
  Seconds(0.1f);
  a->SetEnabled(true);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_TRUE(a->isOnNavMesh());
  Seconds(1);
  EXPECT_NEAR(a->transform()->position().x, 80, 1.5f);
}

TEST_F(NavTest, ADestroyedAgentLeavesTheCrowd) {
  NavMeshAgent* a = Agent({30, 0, 0});
  NavMeshAgent* b = Agent({40, 0, 0});
  EXPECT_EQ(World().agentsInCrowd(), 2);
  Destroy(a->gameObject());
  rt.Frame(kFrame);
  EXPECT_EQ(World().agentsInCrowd(), 1);
  b->SetVelocity({5, 0, 0});
  Seconds(0.5f);  // the crowd keeps stepping the survivor
  EXPECT_GT(b->transform()->position().x, 41);
  // The slot is free again: a crowd of one more fits.
  NavMeshAgent* c = Agent({60, 0, 0});
  EXPECT_TRUE(c->isOnNavMesh());
  EXPECT_EQ(World().agentsInCrowd(), 2);
}

TEST_F(NavTest, RebuildAreaRebuildsOnlyTheTilesItTouches) {
  const int all = surface->tilesBuilt();
  EXPECT_EQ(surface->RebuildArea({10, -1, -5}, {20, 1, 5}), 1);
  EXPECT_LE(surface->RebuildArea({0, -1, -10}, {200, 1, 10}), all);
  NavMeshAgent* a = Agent({15, 0, 0});
  EXPECT_TRUE(a->isOnNavMesh());
}

}  // namespace vx::test
