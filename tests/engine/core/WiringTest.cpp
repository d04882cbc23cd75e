// Wiring: a required reference that is missing is reported with scene, object and field; a
// wired one, and one whose target is destroyed later, are not the build's problem.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wiring.h"

namespace vx {
namespace {

struct Holder final : Component {
  Ref<GameObject> target;
  std::vector<Ref<GameObject>> list;
};

TEST(Wiring, MissingRequiredReferencesNameSceneObjectAndField) {
  Runtime rt;
  Log::SetStderrEnabled(false);
  Wiring::Clear();
  SceneManager::RegisterScene("Wired", [](SceneBuild&) {
    auto* h = GameObject::Create("holder")->AddComponent<Holder>();
    GameObject* other = GameObject::Create("other");
    VX_REQUIRE(h, target);  // not set
    h->list = {other, nullptr};
    VX_REQUIRE_EACH(h, list);
    h->target = other;
    VX_REQUIRE(h, target);  // set: no problem
  });
  SceneManager::LoadScene("Wired");
  rt.Frame(1.0f / 30);
  Log::SetStderrEnabled(true);
  EXPECT_EQ(Wiring::Problems(), (std::vector<std::string>{"scene 'Wired': object 'holder': field 'target' is not wired",
                                                          "scene 'Wired': object 'holder': field 'list[1]' is not wired"}));
  Wiring::Clear();
  EXPECT_TRUE(Wiring::Problems().empty());
}

}  // namespace
}  // namespace vx
