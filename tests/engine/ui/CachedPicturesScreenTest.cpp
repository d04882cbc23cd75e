// Cached layers and frozen backdrops through the real window under Xvfb (Mesa's software
// rasteriser): the cached picture matches the live walk within a rounding step, a change below it
// shows in the very next frame, and steady frames allocate nothing (global operator new counted).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Arc.h"
#include "engine/ui/Button.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FrozenBackdrop.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImGuiRenderer.h"
#include "tests/support/XvfbServer.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Renders one fixed scene in a real window and compares the pixels read back with the same scene
// drawn while UI caching is off. Frame() runs and reads one frame, LiveFrame() does so uncached,
// and the redraw and capture counters show whether a picture was reused or made anew. A backdrop
// snapshot asked for in one frame is shown from the next, so tests run a frame between request and
// check. The X server is shared by the suite; runtime, backend and scene are made for each test.
// The raw pointers refer to scene objects and are valid only while those live.
class CachedPicturesScreenTest : public ::testing::Test {
 protected:
  // The variables are set before any backend exists, because SDL and Mesa read them when video and
  // GL start. Without a working server the environment stays as it was and SetUp skips each test.
  static void SetUpTestSuite() {
    xvfb_ = std::make_unique<test::XvfbServer>(90, 140, "640x480x24");
    if (!xvfb_->ok()) return;
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  static void TearDownTestSuite() { xvfb_.reset(); }

  void SetUp() override {
    // A skip here, or a failed assertion below, still leads to TearDown, which is why that method
    // checks its pointers for null.
    if (!xvfb_ || !xvfb_->ok()) GTEST_SKIP() << "Xvfb is not installed";
    PlayerPrefs::ResetForTests(fs::path(::testing::TempDir()) / "vx_cachedpictures_config");
    runtime_ = std::make_unique<Runtime>();
    backend_ = std::make_unique<DesktopBackend>();
    AppConfig config;
    config.width = 480;
    config.height = 270;
    std::string error;
    ASSERT_TRUE(backend_->Init(config, &error)) << error;
    Canvas::SetScreenSize(480, 270);
    Build();
  }
  void TearDown() override {
    UiImGuiRenderer::SetCaching(true);
    // Scenes are reset while the backend is still running, so their components do not outlive the
    // graphics they draw with. The backend then goes before the runtime, the reverse of SetUp.
    if (runtime_) runtime_->ResetScenes();
    if (backend_) backend_->Shutdown();
    backend_.reset();
    runtime_.reset();
  }

  // Both anchors sit on the parent's lower left corner, so center is measured from there with y
  // pointing up. A label at {75, -40} in a 150 wide planet is centred across it, 40 units below
  // its lower edge.
  static GameObject* Node(const char* name, GameObject* parent, Vec2 center, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = center;
    rt->sizeDelta = size;
    return go;
  }
  static GameObject* CanvasNode(const char* name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortOrder = order;
    return go;
  }
  // A small map on one canvas (a faded, scaled layer of dotted streets, ringed planets with a
  // button tint, a gauge arc, labels, a clipped corner) and a modal window on a canvas above.
  void Build() {
    GameObject* canvasGo = CanvasNode("Canvas", 0);
    GameObject* backdrop = Node("Backdrop", canvasGo, {960, 540}, {1920, 1080});
    backdrop->AddComponent<Image>()->color = Color::RGBA8(20, 30, 60);
    outer_ = Node("Window", canvasGo, {960, 540}, {1920, 1080});
    outer_->AddComponent<CanvasGroup>()->alpha = 0.9f;
    layerGo_ = Node("Layer", outer_, {960, 540}, {1920, 1080});
    layerGo_->transform()->SetLocalScale({0.9f, 0.9f, 1});
    layer_ = layerGo_->AddComponent<CachedLayer>();
    for (int i = 0; i < 12; ++i) {
      GameObject* dot = Node("dot", layerGo_, {300.0f + 110.0f * static_cast<float>(i), 300}, {18, 18});
      auto* img = dot->AddComponent<Image>();
      img->cornerRadius = 9;
      img->color = Color::RGBA8(60, 90, 200, 160);
    }
    for (int i = 0; i < 4; ++i) {
      GameObject* p = Node("planet", layerGo_, {400.0f + 380.0f * static_cast<float>(i), 620}, {150, 150});
      auto* img = p->AddComponent<Image>();
      img->color = Color::RGBA8(200, 120 + 30 * i, 60);
      img->cornerRadius = 75;
      img->outlineWidth = 12;
      img->outlineColor = Color::RGBA8(240, 240, 255, 200);
      // planets_, buttons_ and labels_ grow together, so one index names the same planet in all
      // three.
      buttons_.push_back(p->AddComponent<Button>());
      planets_.push_back(img);
      GameObject* label = Node("label", p, {75, -40}, {360, 70});
      auto* t = label->AddComponent<Text>();
      t->text = "Planet <b>" + std::to_string(i) + "</b>";
      t->fontSize = 44;
      t->alignment = TextAnchor::MiddleCenter;
      labels_.push_back(t);
    }
    GameObject* gauge = Node("gauge", layerGo_, {1700, 250}, {220, 220});
    arc_ = gauge->AddComponent<Arc>();
    arc_->sweep = 250;
    arc_->thickness = 20;
    arc_->color = Color::RGBA8(110, 220, 140);
    arc_->backgroundColor = Color::RGBA8(255, 255, 255, 40);
    GameObject* clip = Node("clip", layerGo_, {200, 900}, {200, 120});
    // No content is assigned; the ScrollRect serves as a clip. The 400 by 400 child is centred in
    // a 200 by 120 view, so it is cut on all four sides.
    clip->AddComponent<ScrollRect>();
    GameObject* big = Node("big", clip, {100, 60}, {400, 400});
    big->AddComponent<Image>()->color = Color::RGBA8(255, 60, 200);

    GameObject* modalCanvas = CanvasNode("ModalCanvas", 10);
    modal_ = Node("Modal", modalCanvas, {960, 540}, {1920, 1080});
    modal_->AddComponent<Image>()->color = Color::RGBA8(0, 0, 0, 120);
    // The backdrop component sits on the same object as the dimming image, so the dimming belongs
    // to the snapshot, while the child box is drawn live over it.
    frozen_ = modal_->AddComponent<FrozenBackdrop>();
    // The callback reads still_ whenever it is called, so a test can flip the flag between frames.
    frozen_->still = [this] { return still_; };
    GameObject* box = Node("Box", modal_, {960, 540}, {900, 500});
    box_ = box->AddComponent<Image>();
    box_->color = Color::RGBA8(30, 40, 70);
    box_->cornerRadius = 20;
    auto* title = Node("title", box, {450, 400}, {800, 90})->AddComponent<Text>();
    title->text = "Options";
    title->fontSize = 60;
    GameObject* after = Node("After", modalCanvas, {1700, 100}, {200, 100});  // follows the window
    after->AddComponent<Image>()->color = Color::RGBA8(250, 200, 0);
    modal_->SetActive(false);
  }

  // Runs one whole frame of 1/30 second and reads it back after Present, which is also when a
  // requested snapshot is copied. A failed read is recorded but does not stop the test.
  std::vector<uint8_t> Frame() {
    backend_->PumpEvents();
    runtime_->Frame(1.0f / 30);
    backend_->Present();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(backend_->ReadLastFrame(px, &w, &h));
    return px;
  }
  // The same frame drawn by the live walk, caching off.
  std::vector<uint8_t> LiveFrame() {
    // Caching is off for this one frame only. Tests that count redraws or captures afterwards run
    // a plain Frame() first, so that a picture remade after the switch is not counted.
    UiImGuiRenderer::SetCaching(false);
    std::vector<uint8_t> px = Frame();
    UiImGuiRenderer::SetCaching(true);
    return px;
  }
  // Channels that differ by more than a rounding step (the layer's colours pass through a
  // premultiplied texture), and channels that differ at all.
  static size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance = 0) {
    // Pictures of unequal size count as wholly different; the larger size is above zero, so a
    // check against 0 fails.
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    // The comparison adds 0 or 1 per channel. With a tolerance of 2, values 100 and 102 count as
    // equal and 100 and 103 as different.
    for (size_t i = 0; i < a.size(); ++i) n += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])) > tolerance;
    return n;
  }
  static constexpr int kRounding = 2;

  static inline std::unique_ptr<test::XvfbServer> xvfb_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<DesktopBackend> backend_;
  GameObject* outer_ = nullptr;
  GameObject* layerGo_ = nullptr;
  CachedLayer* layer_ = nullptr;
  GameObject* modal_ = nullptr;
  FrozenBackdrop* frozen_ = nullptr;
  Image* box_ = nullptr;
  bool still_ = true;
  std::vector<Image*> planets_;
  std::vector<Button*> buttons_;
  std::vector<Text*> labels_;
  Arc* arc_ = nullptr;
};

TEST_F(CachedPicturesScreenTest, LayerDrawsThePixelsOfTheLiveWalk) {
  const std::vector<uint8_t> live = LiveFrame();
  Frame();  // draws the texture
  const uint64_t drawn = layer_->redraws();
  const std::vector<uint8_t> cached = Frame();
  EXPECT_EQ(layer_->redraws(), drawn) << "an unchanged layer was drawn again";
  EXPECT_GE(layer_->reuses(), 1u);
  EXPECT_EQ(Differing(live, cached, kRounding), 0u);
  // The picture is not empty: the layer drew something over what lies under it.
  layerGo_->SetActive(false);
  EXPECT_GT(Differing(live, Frame(), kRounding), 1000u);
}

TEST_F(CachedPicturesScreenTest, EveryKindOfChangeBelowALayerShowsInTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run in order on one scene and their effects add up: the planet activated again is
  // the one the case before switched off.
  const Case cases[] = {
      {"image colour", [&] { planets_[1]->color = Color::RGBA8(30, 220, 90); }},
      {"outline colour", [&] { planets_[2]->outlineColor = Color::RGBA8(255, 0, 0); }},
      {"graphic alpha", [&] { planets_[0]->SetAlpha(0.3f); }},
      {"rectangle moved", [&] { RectTransform::Of(planets_[3]->gameObject())->anchoredPosition.y -= 40; }},
      {"rectangle resized", [&] { RectTransform::Of(arc_->gameObject())->sizeDelta = {160, 160}; }},
      {"text changed", [&] { labels_[2]->SetText("Renamed"); }},
      {"text colour", [&] { labels_[0]->color = Color::RGBA8(255, 200, 0); }},
      {"child deactivated", [&] { planets_[1]->gameObject()->SetActive(false); }},
      {"child activated again", [&] { planets_[1]->gameObject()->SetActive(true); }},
      {"button tint (hover, press)", [&] { buttons_[0]->colors.normal = Color::RGBA8(120, 120, 120); }},
      {"arc sweep", [&] { arc_->SetSweep(90); }},
      {"parent group alpha", [&] { outer_->GetComponent<CanvasGroup>()->alpha = 0.5f; }},
      {"parent moved", [&] { RectTransform::Of(outer_)->anchoredPosition.x += 60; }},
      {"root scale", [&] { layerGo_->transform()->SetLocalScale({0.7f, 0.7f, 1}); }},
      {"component disabled", [&] { planets_[2]->SetEnabled(false); }},
      {"node added", [&] { Node("late", layerGo_, {960, 950}, {300, 60})->AddComponent<Image>(); }},
  };
  Frame();
  Frame();
  for (const Case& c : cases) {
    // This frame lets the layer settle after the live frame that ended the previous case, before
    // the counter is read.
    const std::vector<uint8_t> before = Frame();
    const uint64_t drawn = layer_->redraws();
    c.change();
    const std::vector<uint8_t> next = Frame();
    // Exactly one redraw: none would leave a stale picture, more would be wasted work.
    EXPECT_EQ(layer_->redraws(), drawn + 1) << c.what;
    EXPECT_GT(Differing(before, next, kRounding), 0u) << c.what << ": the change did not show";
    EXPECT_EQ(Differing(next, LiveFrame(), kRounding), 0u) << c.what << ": the texture differs from the live walk";
  }
}

TEST_F(CachedPicturesScreenTest, FrozenBackdropShowsTheLivePictureAndFollowsChanges) {
  modal_->SetActive(true);
  const std::vector<uint8_t> live = LiveFrame();
  Frame();  // snapshots
  const uint64_t captures = frozen_->captures();
  const std::vector<uint8_t> frozen = Frame();
  EXPECT_TRUE(UiImGuiRenderer::behindFrozen());
  EXPECT_EQ(frozen_->captures(), captures) << "an unchanged backdrop was captured again";
  EXPECT_EQ(Differing(live, frozen, kRounding), 0u) << "the snapshot differs from the live frame";

  struct Case {
    const char* what;
    std::function<void()> change;
    bool newSnapshot;  // behind the window (a new snapshot) or the window itself (drawn live)
  };
  const Case cases[] = {
      {"colour behind", [&] { planets_[3]->color = Color::RGBA8(30, 220, 90); }, true},
      {"text behind", [&] { labels_[0]->SetText("Elsewhere"); }, true},
      {"the window's own dimming", [&] { modal_->GetComponent<Image>()->color = Color::RGBA8(0, 0, 0, 200); }, true},
      {"the window's box", [&] { box_->color = Color::RGBA8(120, 40, 40); }, false},
      {"what follows the window", [&] { RectTransform::Of(box_->gameObject())->anchoredPosition.x -= 200; }, false},
  };
  // The first three changes are part of the snapshot and cost one capture each. The last two touch
  // only box_, a child drawn over it, so the count stays.
  for (const Case& c : cases) {
    const std::vector<uint8_t> before = Frame();
    const uint64_t n = frozen_->captures();
    c.change();
    // Even a change behind the window shows at once, because the frame that takes the new snapshot
    // is itself drawn live and copied on Present.
    const std::vector<uint8_t> next = Frame();
    EXPECT_EQ(frozen_->captures(), n + (c.newSnapshot ? 1 : 0)) << c.what;
    EXPECT_GT(Differing(before, next, kRounding), 0u) << c.what << ": the change did not show";
    // Passes the frame that took the snapshot, so the comparison below sees the frozen picture.
    Frame();
    EXPECT_EQ(Differing(Frame(), LiveFrame(), kRounding), 0u) << c.what << ": differs from the live frame";
  }
  // Not still: every frame is drawn for real.
  still_ = false;
  Frame();
  EXPECT_FALSE(UiImGuiRenderer::behindFrozen());
  // Closed: the frame is drawn for real again.
  still_ = true;
  Frame();
  modal_->SetActive(false);
  Frame();
  EXPECT_FALSE(UiImGuiRenderer::behindFrozen());
}

// A window destroyed at the end of the frame that asked for its snapshot: the copy runs when
// the frame is presented, after the destruction, and must not touch the window (ASan watches).
TEST_F(CachedPicturesScreenTest, WindowDestroyedBeforeItsSnapshotIsCopied) {
  modal_->SetActive(true);
  Frame();
  Frame();
  planets_[3]->color = Color::RGBA8(30, 220, 90);  // the next frame snapshots again
  // Read now, because frozen_ dangles once the window is gone.
  const uint64_t captures = frozen_->captures();
  // The destruction takes effect at the end of the next Frame, after the window has been drawn and
  // has asked for its copy.
  Destroy(modal_);
  modal_ = nullptr;
  Frame();
  EXPECT_TRUE(FrozenBackdrop::All().empty()) << "a destroyed window is still registered";
  EXPECT_FALSE(UiImGuiRenderer::behindFrozen());
  EXPECT_GE(captures, 1u);
  // C++ leaves open which of the two arguments is evaluated first; the scene no longer changes, so
  // either order compares the same picture.
  EXPECT_EQ(Differing(Frame(), LiveFrame(), kRounding), 0u);
}

// A hidden layer and a closed window give their textures back (colour only: no depth is made for
// them); shown again they draw a new picture, the same as the live walk.
TEST_F(CachedPicturesScreenTest, HiddenPicturesLetGoOfTheirTexturesAndDrawThemAgain) {
  // This is 518,400 bytes. The layer scaled by 0.9 covers 432 by 243 pixels, 419,904 bytes at four
  // per pixel, which lies between the two bounds below; four more bytes of depth per pixel would
  // break the upper one.
  const long long windowColour = 480LL * 270 * 4;
  Frame();
  Frame();
  ASSERT_EQ(RenderTexture::LiveCount(), 1) << "the layer's texture";
  const long long layerBytes = RenderTexture::LiveBytes();
  EXPECT_GT(layerBytes, windowColour / 2);
  EXPECT_LE(layerBytes, windowColour) << "a layer's texture holds colour only";

  layerGo_->SetActive(false);
  Frame();
  EXPECT_EQ(RenderTexture::LiveCount(), 0);
  EXPECT_EQ(RenderTexture::LiveBytes(), 0);
  layerGo_->SetActive(true);
  const uint64_t drawn = layer_->redraws();
  Frame();
  EXPECT_EQ(layer_->redraws(), drawn + 1);
  EXPECT_EQ(RenderTexture::LiveBytes(), layerBytes);
  EXPECT_EQ(Differing(Frame(), LiveFrame(), kRounding), 0u) << "the layer drawn again differs from the live walk";

  // The second round shows that a window whose snapshot was released can take a new one.
  for (int open = 0; open < 2; ++open) {
    modal_->SetActive(true);
    Frame();  // snapshots
    const std::vector<uint8_t> frozen = Frame();
    EXPECT_TRUE(UiImGuiRenderer::behindFrozen()) << open;
    EXPECT_EQ(RenderTexture::LiveBytes(), layerBytes + windowColour) << open << ": layer and snapshot, colour only";
    EXPECT_EQ(Differing(frozen, LiveFrame(), kRounding), 0u) << open << ": the snapshot differs from the live frame";
    modal_->SetActive(false);
    Frame();
    EXPECT_EQ(RenderTexture::LiveBytes(), layerBytes) << open << ": a closed window kept its snapshot";
  }

  // Open but not still (the clock runs behind it): no copy a frame and no snapshot held; still
  // again, one snapshot and it is shown.
  modal_->SetActive(true);
  still_ = false;
  Frame();
  const uint64_t captures = frozen_->captures();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(frozen_->captures(), captures) << "snapshots taken while the picture moves";
  EXPECT_EQ(RenderTexture::LiveBytes(), layerBytes);
  EXPECT_FALSE(UiImGuiRenderer::behindFrozen());
  still_ = true;
  Frame();
  // One frame takes the snapshot and this one shows it, for a single capture in total.
  const std::vector<uint8_t> frozen = Frame();
  EXPECT_TRUE(UiImGuiRenderer::behindFrozen());
  EXPECT_EQ(frozen_->captures(), captures + 1);
  EXPECT_EQ(Differing(frozen, LiveFrame(), kRounding), 0u);
}

TEST_F(CachedPicturesScreenTest, SteadyAndChangedFramesAllocateNothing) {
  modal_->SetActive(true);
  // Does the work of Frame() without reading pixels back, as the vector would allocate. The
  // counter is read after PumpEvents, so event handling stays outside the count.
  auto countFrame = [&] {
    backend_->PumpEvents();
    const long long a0 = bench::Allocations().load();
    runtime_->Frame(1.0f / 30);
    backend_->Present();
    return bench::Allocations().load() - a0;
  };
  struct Case {
    const char* what;
    bool modal;
    bool change;
  };
  for (const Case& c : {Case{"frozen backdrop, steady", true, false}, Case{"frozen backdrop, changing behind", true, true},
                        Case{"cached layer, steady", false, false}, Case{"cached layer, redrawn", false, true}}) {
    modal_->SetActive(c.modal);
    for (int i = 0; i < 6; ++i) {  // warm-up: capacities of the textures' lists and of the frame
      if (c.change) planets_[1]->color = i % 2 ? Color::RGBA8(30, 220, 90) : Color::RGBA8(200, 150, 60);
      countFrame();
    }
    long long allocs = 0;
    for (int i = 0; i < 10; ++i) {
      // Warm-up ends on i = 5 with the first colour and counting starts on i = 0 with the second,
      // so each counted frame, the first included, really changes the picture.
      if (c.change) planets_[1]->color = i % 2 ? Color::RGBA8(30, 220, 90) : Color::RGBA8(200, 150, 60);
      allocs += countFrame();
    }
    EXPECT_EQ(allocs, 0) << c.what;
    // Only the steady modal case expects the frozen picture; with a change behind the window in
    // every frame, the last snapshot is already out of date.
    EXPECT_EQ(UiImGuiRenderer::behindFrozen(), c.modal && !c.change) << c.what;
  }
}

}  // namespace
}  // namespace vx
