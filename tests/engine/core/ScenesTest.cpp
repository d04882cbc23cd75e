// Scene changes: registered builders, surviving objects, asynchronous loads seen over frames.
#include <gtest/gtest.h>

#include "RecordingComponent.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace vx::test {
namespace {

// Registers small scene builders, requests a scene and runs frames until the change shows.
// LoadScene and LoadSceneAsync only place a request; the switch happens inside a Frame, so a test
// must run one before it looks at the active scene. A builder fills its scene directly or queues
// stages that are worked off over several frames. Objects passed to DontDestroyOnLoad live on
// through the switch, together with their pending calls.
constexpr float kFrame = 1.0f / 30.0f;

TEST(Scenes, ChangeDestroysOldObjectsKeepsPersistentOnesAndWakesTheNew) {
  Journal j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  SceneManager::RegisterScene("A",
                              [&](SceneBuild& b) { b.scene().CreateObject("inA")->AddComponent<Recorder>(&j, "a"); });
  SceneManager::RegisterScene("B", [&](SceneBuild& b) {
    b.scene().CreateObject("inB")->AddComponent<Recorder>(&j, "b");
    // A Recorder that woke inside AddComponent would have left "b.Awake" as the last entry. The
    // empty check comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(j.empty() || j.back() != "b.Awake") << "nothing wakes while the scene is built";
  });
  SceneManager::LoadScene("A");
  rt.Frame(kFrame);
  EXPECT_EQ(SceneManager::activeSceneName(), "A");
  GameObject* keeper = GameObject::Create("Global");
  auto* k = keeper->AddComponent<Recorder>(&j, "keep");
  DontDestroyOnLoad(keeper);
  rt.Frame(kFrame);
  // From here on the journal covers only the change from A to B.
  j.clear();

  SceneManager::LoadScene("B");
  EXPECT_EQ(SceneManager::activeSceneName(), "A") << "the change happens at the end of the frame";
  rt.Frame(kFrame);
  EXPECT_EQ(SceneManager::activeSceneName(), "B");
  EXPECT_EQ(CountOf(j, "a.OnDestroy"), 1);
  EXPECT_EQ(CountOf(j, "b.Awake"), 1);
  EXPECT_EQ(CountOf(j, "keep.OnDestroy"), 0);
  EXPECT_EQ(GameObject::Find("Global"), keeper);
  EXPECT_EQ(GameObject::Find("inA"), nullptr);
  int before = k->updates;
  rt.Frame(kFrame);
  EXPECT_EQ(k->updates, before + 1);
}

TEST(Scenes, AsyncLoadReportsProgressOverSeveralFrames) {
  Runtime rt;
  int stagesRun = 0;
  SceneManager::RegisterScene("Route_1", [&](SceneBuild& b) {
    Scene& scene = b.scene();  // stages outlive the SceneBuild; they keep the scene
    for (int i = 0; i < 4; ++i)
      b.Stage([&scene, &stagesRun] {
        scene.CreateObject("sector");
        ++stagesRun;
      });
  });
  auto op = SceneManager::LoadSceneAsync("Route_1");
  std::vector<float> seen;
  // The limit of 20 frames turns a load that never ends into a failed assertion instead of a
  // hanging test.
  for (int frame = 0; frame < 20 && !op->isDone(); ++frame) {
    rt.Frame(kFrame);
    seen.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_GE(seen.size(), 4u) << "a staged scene takes several frames";
  // Progress may stand still between frames but must not go back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LT(seen.front(), 0.5f);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(stagesRun, 4);
  EXPECT_EQ(SceneManager::activeSceneName(), "Route_1");
  // Each stage adds one root, and four roots may share the name "sector".
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 4u);
}

TEST(Scenes, UnknownSceneIsReportedAndChangesNothing) {
  Runtime rt;
  SceneManager::RegisterScene("Start", [](SceneBuild& b) { b.scene().CreateObject("menu"); });
  SceneManager::LoadScene("Start");
  rt.Frame(kFrame);
  // No builder has this name. The plain call can be judged only by the unchanged scene; the other
  // also returns an operation that ends as done and failed, so isDone alone does not mean that a
  // scene was loaded.
  SceneManager::LoadScene("ControlRoom");
  auto op = SceneManager::LoadSceneAsync("ControlRoom");
  rt.Frame(kFrame);
  EXPECT_EQ(SceneManager::activeSceneName(), "Start");
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_NE(GameObject::Find("menu"), nullptr);
}

TEST(Scenes, DelayedCallsOfPersistentComponentsSurviveTheChange) {
  struct Caller : Component {
    int calls = 0;
  };
  Runtime rt;
  SceneManager::RegisterScene("A", [](SceneBuild&) {});
  auto* c = GameObject::Create("keeper")->AddComponent<Caller>();
  DontDestroyOnLoad(c->gameObject());
  // 0.1 s is three frames, so the call is still pending when the scene changes in the first one.
  // Five frames, 0.167 s, leave room for it to run.
  c->Invoke([c] { ++c->calls; }, 0.1f);
  SceneManager::LoadScene("A");
  for (int i = 0; i < 5; ++i) rt.Frame(kFrame);
  EXPECT_EQ(c->calls, 1);
}

TEST(Scenes, ARootMovingItselfToThePersistentSceneInAwakeDoesNotSkipTheNextRoot) {
  struct Keeper : Component {
    // Takes the root out of the scene's list while the scene is still waking its roots. A plain
    // loop by index would then step over the next root, which moves into the freed place.
    void Awake() override { DontDestroyOnLoad(gameObject()); }
  };
  Journal j;
  Runtime rt;
  SceneManager::RegisterScene("First", [&](SceneBuild& b) {
    b.scene().CreateObject("Global")->AddComponent<Keeper>();
    // Has to be created right after "Global", since the next root is the one at risk.
    b.scene().CreateObject("TextManager")->AddComponent<Recorder>(&j, "texts");
  });
  SceneManager::LoadScene("First");
  rt.Frame(kFrame);
  EXPECT_EQ(CountOf(j, "texts.Awake"), 1);
  EXPECT_NE(rt.persistentScene().FindRoot("Global"), nullptr);
}

}  // namespace
}  // namespace vx::test
