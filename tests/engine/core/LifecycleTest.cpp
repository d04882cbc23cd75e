// Lifecycle order, activation, destruction and handles.
#include <gtest/gtest.h>

#include "RecordingComponent.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace vx::test {
namespace {

// Steps a Runtime by hand and checks when components are woken, started, disabled and destroyed,
// and which objects lookups and handles can still see. Where order matters, Recorders write
// "label.Call" strings into a shared Journal, so one vector comparison covers both the calls made
// and their order. GameObject::Create takes no runtime, so a Runtime must be constructed before
// the first object. Destroy only marks its target; a test has to run a Frame before it can expect
// the target to be gone.
constexpr float kFrame = 1.0f / 30.0f;

TEST(Lifecycle, AddingToActiveObjectAwakesAtOnceAndStartsBeforeFirstUpdate) {
  Journal j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&j, "a");
  // Both calls happen inside AddComponent, before any frame has run; Start is held back for the
  // next Frame.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  rt.Frame(kFrame);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
  Journal j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  // The child's own active flag is never touched: the inactive parent alone keeps the Recorder
  // from waking.
  auto* r = child->AddComponent<Recorder>(&j, "c");
  rt.Frame(kFrame);
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(r->updates, 0);
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
  rt.Frame(kFrame);
  EXPECT_EQ(r->updates, 1);
  parent->SetActive(false);
  EXPECT_EQ(j.back(), "c.OnDisable");
  rt.Frame(kFrame);
  EXPECT_EQ(r->updates, 1);
  parent->SetActive(true);
  EXPECT_EQ(CountOf(j, "c.Awake"), 1) << "Awake runs once in a component's life";
  EXPECT_EQ(CountOf(j, "c.Start"), 1);
}

TEST(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrStarted) {
  Journal j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>(&j, "a");
  // This must come while the object is still inactive. On an active one, AddComponent would
  // already have called OnEnable.
  r->SetEnabled(false);
  go->SetActive(true);
  rt.Frame(kFrame);
  EXPECT_EQ(j, (Journal{"a.Awake"}));
  r->SetEnabled(true);
  rt.Frame(kFrame);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    Journal* j;
    explicit Spawner(Journal* journal) : j(journal) {}
    void Update() override {
      // The flag limits this to one Recorder; without it the second frame would add another and
      // the last comparison would fail.
      if (!spawned) gameObject()->AddComponent<Recorder>(j, "late");
      spawned = true;
    }
    bool spawned = false;
  };
  Journal j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject::Create("a")->AddComponent<Spawner>(&j);
  rt.Frame(kFrame);  // the spawner's Start and first Update
  // The new component wakes in the middle of the running Update pass, yet gets neither Start nor
  // Update in that frame.
  EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
  rt.Frame(kFrame);
  EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST(Lifecycle, DestroyIsDeferredChildrenFirstAndHandlesEmptyAfterwards) {
  Journal j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* parent = GameObject::Create("parent");
  auto* pr = parent->AddComponent<Recorder>(&j, "p");
  GameObject* child = GameObject::Create("child", parent);
  auto* cr = child->AddComponent<Recorder>(&j, "c");
  // Handles are taken before Destroy because a raw pointer cannot tell that its target is gone; pr
  // and cr are not read again.
  Ref<Recorder> parentRef = pr, childRef = cr;
  Ref<GameObject> childObj = child;
  rt.Frame(kFrame);
  // Drops the entries of waking and of the first frame, so the list below shows the last frame
  // alone.
  j.clear();

  Destroy(parent);
  EXPECT_TRUE(parentRef) << "destruction waits for the end of the frame";
  EXPECT_TRUE(j.empty());
  rt.Frame(kFrame);
  // Marked objects still get their Update in this frame. The teardown follows, child before
  // parent, with OnDisable ahead of OnDestroy for each.
  EXPECT_EQ(j, (Journal{"p.Update", "c.Update", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childObj);
  EXPECT_EQ(parentRef.Get(), nullptr);
  EXPECT_EQ(rt.liveComponentCount(), 0u);
}

// A handle read through `->` or `*` must hold its target: checked builds stop there with the
// reason, for a never-set handle and for one whose target was destroyed.
TEST(LifecycleDeathTest, DereferencingAnEmptyOrStaleHandleStopsInCheckedBuilds) {
  if (!VX_REF_CHECKS) GTEST_SKIP() << "handle checks are off in release builds";
  // This style starts the test program afresh for the death statement instead of only forking,
  // which also works when other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Ref<GameObject> never;
        (void)never->name();
      },
      "dereferenced an empty handle");
  // The runtime is built inside the statement because that code runs in the child process.
  EXPECT_DEATH(
      {
        Runtime rt;
        GameObject* go = GameObject::Create("gone");
        Ref<GameObject> stale = go;
        Destroy(go);
        rt.Frame(kFrame);
        (void)(*stale).name();
      },
      "dereferenced a stale handle");
}

TEST(Lifecycle, DestroyWithDelayUsesScaledTime) {
  Journal j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&j, "a");
  Ref<GameObject> ref = go;
  Destroy(go, 0.5f);
  for (int i = 0; i < 14; ++i) rt.Frame(kFrame);  // 0.467 s
  EXPECT_TRUE(ref);
  // Fifteen frames reach 0.5 s only up to float rounding; the sixteenth makes it 0.533 s and
  // settles the matter.
  rt.Frame(kFrame);
  rt.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(CountOf(j, "a.OnDestroy"), 1);
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  Journal j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* go = GameObject::Create("a");
  auto* a = go->AddComponent<Recorder>(&j, "a");
  auto* b = go->AddComponent<Recorder>(&j, "b");
  Ref<Recorder> aRef = a;
  rt.Frame(kFrame);
  Destroy(a);
  rt.Frame(kFrame);
  EXPECT_FALSE(aRef);
  // Both Recorders sat on the same object, so the lookup by type must now pass over the removed
  // one and give b.
  EXPECT_EQ(go->GetComponent<Recorder>(), b);
  rt.Frame(kFrame);
  // b was updated in all three frames, including the one that removed its neighbour.
  EXPECT_EQ(b->updates, 3);
}

TEST(Lifecycle, ObjectDestroyedInsideOnDestroyOfAnotherGoesInTheSamePass) {
  // Destroys the object in next while its own object is being torn down.
  struct Chain : Component {
    Ref<GameObject> next;
    void OnDestroy() override { Destroy(next.Get()); }
  };
  Runtime rt;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> bRef = b;
  Destroy(a);
  rt.Frame(kFrame);
  // One Frame is enough: b is marked while the pass removing a is already running, so that pass
  // must also pick up targets added meanwhile.
  EXPECT_FALSE(bRef);
}

TEST(Lifecycle, FindByTypeTagNameAndPathSeeOnlyActiveObjects) {
  Journal j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* ui = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", ui);
  GameObject* label = GameObject::Create("planetText", panel);
  label->SetTag("street");
  auto* r = label->AddComponent<Recorder>(&j, "r");
  EXPECT_EQ(GameObject::Find("planetText"), label);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/planetText"), label);
  EXPECT_EQ(GameObject::Find("Panel/planetText"), nullptr) << "a path starts at a root";
  EXPECT_EQ(GameObject::FindWithTag("street"), label);
  EXPECT_EQ(FindObjectOfType<Recorder>(), r);
  EXPECT_EQ(ui->GetComponentInChildren<Recorder>(), r);
  // The search upwards begins at the object itself, so the label's own Transform is found before
  // its parent's.
  EXPECT_EQ(label->GetComponentInParent<Transform>(), label->transform());
  // Only the object in the middle is switched off; the label disappears from lookups although its
  // own flag is still on.
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("planetText"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("street"), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  // The argument true includes inactive objects.
  EXPECT_EQ(FindObjectOfType<Recorder>(true), r);
}

TEST(Lifecycle, PrefabBuilderSetsFieldsBeforeAwake) {
  struct Configured : Component {
    int value = 0;
    // Tells three outcomes apart: 7 if Awake ran after the builder had set value, 0 if it ran
    // inside AddComponent, -1 if it never ran.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  Runtime rt;
  Prefabs::Register("Car", [](GameObject& root) {
    root.SetTag("car");
    root.AddComponent<Configured>()->value = 7;
    GameObject::Create("Wheel", &root);
  });
  GameObject* car = Instantiate("Car", {1, 2, 3});
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name(), "Car");
  EXPECT_EQ(car->GetComponent<Configured>()->seenInAwake, 7);
  EXPECT_TRUE(NearlyEqual(car->transform()->position(), {1, 2, 3}));
  EXPECT_NE(car->FindChild("Wheel"), nullptr);
  EXPECT_EQ(Instantiate("NoSuchPrefab"), nullptr);
  // Register is a static call that involves no runtime; clearing keeps "Car" away from tests that
  // run later in the same process.
  Prefabs::Clear();
}

TEST(Lifecycle, ReparentingIntoOwnSubtreeIsRefused) {
  Runtime rt;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  // Putting a under b would close the loop a, b, a. The call returns false and leaves the tree as
  // it was.
  EXPECT_FALSE(a->SetParent(b));
  EXPECT_EQ(b->parent(), a);
}

TEST(Lifecycle, FixedUpdateRunsAtFiftyStepsPerSecondOfScaledTime) {
  Journal j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  auto* r = GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
  for (int i = 0; i < 31; ++i) rt.Frame(kFrame);  // 1 s after the first frame's Start
  // 31 frames of 1/30 s make 1.033 s, which is 51.7 steps of 0.02 s; the tolerance of 1 covers the
  // started step and float rounding.
  EXPECT_NEAR(r->fixedUpdates, 51, 1);
  Time::SetTimeScale(0);
  int before = r->fixedUpdates;
  for (int i = 0; i < 10; ++i) rt.Frame(kFrame);
  EXPECT_EQ(r->fixedUpdates, before);
  // 31 frames at normal speed plus 10 at time scale 0.
  EXPECT_EQ(r->updates, 41) << "Update keeps running while time stands still";
  EXPECT_EQ(r->lateUpdates, 41);
}

}  // namespace
}  // namespace vx::test
