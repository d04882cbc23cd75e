// The explosion a rocket leaves behind: it stays in the scene, but its fireball swells, its light
// dies down and both go out; shown again, it burns again from the start.
#include "engine/core/Prefab.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/route/Bullet.h"
#include "game/route/Fireball.h"
#include "game/scenes/RoutePolice.h"
#include "tests/game/route/RouteFixture.h"

namespace game::test {
namespace {

TEST_F(RouteTest, ARocketsExplosionStaysButBurnsOutAndBurnsAgainWhenShownAgain) {
  RegisterPolicePrefabs();
  vx::GameObject* go = vx::Instantiate(kRocketPrefab, {0, 10, 0});
  ASSERT_NE(go, nullptr);
  Bullet* b = go->GetComponent<Bullet>();
  vx::Ref<vx::GameObject> boom = b->explosion;
  Frames(1);
  ASSERT_NE(boom.Get(), nullptr);
  EXPECT_FALSE(boom.Get()->activeSelf());
  b->Explode();
  Frames(2);
  ASSERT_NE(boom.Get(), nullptr);
  auto* light = boom.Get()->GetComponent<vx::Light>();
  auto* ball = boom.Get()->GetComponent<vx::MeshRenderer>();
  auto* fire = boom.Get()->GetComponent<Fireball>();
  ASSERT_TRUE(light && ball && fire);
  const float full = 5;  // the rocket's authored explosion light
  const float early = light->intensity, small = boom.Get()->transform()->localScale().x;
  EXPECT_GT(early, full * 0.8f);
  EXPECT_TRUE(ball->enabled() && light->enabled() && fire->burning());
  Seconds(fire->burnSeconds * 0.5f);
  EXPECT_LT(light->intensity, early);
  EXPECT_GT(boom.Get()->transform()->localScale().x, small);
  Seconds(fire->burnSeconds * 0.5f + 0.2f);
  ASSERT_NE(boom.Get(), nullptr) << "the explosion stays in the scene";
  EXPECT_TRUE(boom.Get()->activeSelf());
  EXPECT_FALSE(ball->enabled());
  EXPECT_FALSE(light->enabled());
  EXPECT_FALSE(fire->burning());
  boom.Get()->SetActive(false);
  boom.Get()->SetActive(true);
  EXPECT_TRUE(ball->enabled() && light->enabled());
  EXPECT_FLOAT_EQ(light->intensity, full);
  EXPECT_NEAR(boom.Get()->transform()->localScale().x, fire->startScale, 1e-4f);
}

}  // namespace
}  // namespace game::test
