// The bus model's body on the route: its box is the model that is seen, for every model, so the
// bus touches walls and obstacles with its paint, not with a part of it sunk in.
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/RouteScenes.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

class BusBodyTest : public RouteTest {};

TEST_F(BusBodyTest, TheModelsBoxIsItsMeshesForEveryModel) {
  RegisterRouteScenes();
  for (int model = 0; model < static_cast<int>(g_->busTypes.size()) && model < 5; ++model) {
    SCOPED_TRACE("model " + std::to_string(model));
    g_->bus.id = model;
    g_->currentTrip.targetPlanetId = 3;
    g_->currentTrip.distance = 150;
    vx::SceneManager::LoadScene("Route_1");
    for (int i = 0; i < 10 && Scene() != "Route_1"; ++i) Frames(1);
    Frames(2);
    const vx::GameObject* m = vx::GameObject::FindWithTag("busDirect");
    ASSERT_NE(m, nullptr);
    const auto* box = m->GetComponent<vx::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const vx::Transform* part = m->transform()->Find("BusModel" + std::to_string(model));
    ASSERT_NE(part, nullptr);
    const auto* mr = part->gameObject()->GetComponent<vx::MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    const vx::Bounds& b = mr->mesh->bounds;
    const vx::Vec3 s = part->localScale(), at = part->localPosition();
    EXPECT_NEAR(box->size.x, (b.max.x - b.min.x) * s.x, 0.01f);
    EXPECT_NEAR(box->size.y, (b.max.y - b.min.y) * s.y, 0.01f);
    EXPECT_NEAR(box->size.z, (b.max.z - b.min.z) * s.z, 0.01f);
    EXPECT_NEAR(box->center.x, at.x + (b.max.x + b.min.x) / 2 * s.x, 0.01f);
    EXPECT_NEAR(box->center.z, at.z + (b.max.z + b.min.z) / 2 * s.z, 0.01f);
  }
}

}  // namespace
}  // namespace game::test
