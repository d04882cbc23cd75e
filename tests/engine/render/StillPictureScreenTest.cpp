// The kept still picture through the real window under Xvfb (Mesa's software rasteriser): it has
// the pixels of a live draw, every kind of change draws again in the very next frame, frames that
// show it allocate nothing, and screenshots taken meanwhile show the right picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/XvfbServer.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Checks when the renderer shows its kept picture of a small lit scene and when it draws again.
// The fixture starts one X server for the suite and builds a new runtime, backend, scene and
// target for each test. Draw renders straight into the target without stepping the runtime, while
// Frame runs the whole loop through the window. Settle repeats Draw until the stats report a kept
// picture, the state each change is tested from. MaxDifference then compares pictures channel by
// channel.
int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // 256 is one more than two bytes can differ by, so pictures of unequal size fail whatever
  // tolerance the caller uses.
  if (a.size() != b.size()) return 256;
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  return worst;
}

class StillPictureScreenTest : public ::testing::Test {
 protected:
  static constexpr int kW = 320, kH = 240;

  static void SetUpTestSuite() {
    xvfb_ = std::make_unique<test::XvfbServer>(90, 140, "640x480x24");
    if (!xvfb_->ok()) return;
    // Set before a test's SetUp opens its window, since the backend connects to whatever display
    // the environment names at that time.
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  static void TearDownTestSuite() { xvfb_.reset(); }

  void SetUp() override {
    // TearDown still runs after a skip, with nothing built, which is why it tests the runtime and
    // backend pointers before use.
    if (!xvfb_ || !xvfb_->ok()) GTEST_SKIP() << "Xvfb is not installed";
    PlayerPrefs::ResetForTests(fs::path(::testing::TempDir()) / "vx_stillpicture_config");
    runtime_ = std::make_unique<Runtime>();
    backend_ = std::make_unique<DesktopBackend>();
    AppConfig config;
    config.width = kW;
    config.height = kH;
    std::string error;
    ASSERT_TRUE(backend_->Init(config, &error)) << error;
    renderer_ = backend_->renderer();
    // This is the scale of the window's own pass, used by Frame; Draw passes scale_ itself.
    renderer_->SetRenderScale(1);

    // A lit room corner: a box and a ball under a sun and a point light, in light fog.
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0.5f, 0});  // looks along +z
    camera_ = cam->AddComponent<Camera>();
    camera_->backgroundColor = {0.05f, 0.05f, 0.1f, 1};
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->transform()->SetEulerAngles({30, 20, 0});
    sun_ = sunObject->AddComponent<Light>(LightType::Directional, RenderColor::White(), 0.8f);
    GameObject* lampObject = GameObject::Create("Lamp");
    lampObject->transform()->SetPosition({1.5f, 2, 4});
    lamp_ = lampObject->AddComponent<Light>(LightType::Point, RenderColor{1, 0.8f, 0.6f, 1}, 1.5f, 8);
    settings_ = GameObject::Create("Look")->AddComponent<RenderSettings>();
    settings_->fogDensity = 0.02f;
    MeshBuilder box;
    box.Box({}, {2, 2, 2});
    GameObject* boxObject = GameObject::Create("Box");
    boxObject->transform()->SetPosition({-0.8f, 0, 6});
    box_ = boxObject->AddComponent<MeshRenderer>(std::make_shared<Mesh>(box.Build()),
                                                 std::vector<Material>{{RenderColor{0.9f, 0.2f, 0.1f, 1}, {}, 0.4f}});
    MeshBuilder ball;
    ball.Sphere({}, 0.8f, 0, 16, 10);
    GameObject* ballObject = GameObject::Create("Ball");
    ballObject->transform()->SetPosition({1.2f, 0.3f, 5});
    ball_ = ballObject->AddComponent<MeshRenderer>(std::make_shared<Mesh>(ball.Build()),
                                                   std::vector<Material>{{RenderColor{0.2f, 0.4f, 0.9f, 1}, {}, 0.6f}});
    // Made after the backend's Init because it needs the GL context, and released first in
    // TearDown while that context still exists.
    target_ = std::make_unique<RenderTexture>(kW, kH);
    ASSERT_TRUE(target_->Bind());
  }
  void TearDown() override {
    target_.reset();
    if (runtime_) runtime_->ResetScenes();
    if (backend_) backend_->Shutdown();
    backend_.reset();
    runtime_.reset();
  }

  // One frame through the runtime and the window (the backend's render hook draws) and Present.
  void Frame() {
    backend_->PumpEvents();
    runtime_->Frame(1.0f / 30);
    backend_->Present();
  }
  // The 3D pass into the test's target, w×h at `scale`.
  Renderer::Stats Draw() {
    if (target_->width() != w_ || target_->height() != h_) {
      target_->Resize(w_, h_);
      EXPECT_TRUE(target_->Bind());
    }
    renderer_->RenderFrameTo(target_->framebufferId(), w_, h_, scale_);
    return renderer_->stats();
  }
  std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> px;
    EXPECT_TRUE(target_->ReadPixels(px));
    return px;
  }
  // One pixel of a kW x kH picture read back (rows bottom-up), its RGBA.
  static const uint8_t* PixelAt(const std::vector<uint8_t>& px, int x, int y) {
    return &px[(static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4];
  }
  // The same frame drawn live (keeping off), and its pixels.
  std::vector<uint8_t> LivePixels(Renderer::Stats* stats = nullptr) {
    renderer_->SetKeepStill(false);
    const Renderer::Stats drawn = Draw();
    if (stats) *stats = drawn;
    std::vector<uint8_t> px = Pixels();
    renderer_->SetKeepStill(true);
    return px;
  }
  // A wide still floor under everything: a room for what moves in it.
  static GameObject* MakeFloor() {
    MeshBuilder floor;
    floor.Box({}, {30, 0.2f, 30});
    GameObject* go = GameObject::Create("Floor");
    go->transform()->SetPosition({0, -1.2f, 8});
    go->AddComponent<MeshRenderer>(std::make_shared<Mesh>(floor.Build()),
                                   std::vector<Material>{{RenderColor{0.3f, 0.35f, 0.4f, 1}, {}, 0}});
    return go;
  }
  // Draws until the picture is shown from the kept one; false if it never is.
  bool Settle() {
    for (int i = 0; i < StillPicture::kSettleFrames + 3; ++i)
      if (Draw().keptPicture) return true;
    return false;
  }

  // Shared by the whole suite; the members below are new for each test.
  static inline std::unique_ptr<test::XvfbServer> xvfb_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<DesktopBackend> backend_;
  Renderer* renderer_ = nullptr;
  Camera* camera_ = nullptr;
  Light *sun_ = nullptr, *lamp_ = nullptr;
  RenderSettings* settings_ = nullptr;
  MeshRenderer *box_ = nullptr, *ball_ = nullptr;
  std::unique_ptr<RenderTexture> target_;
  int w_ = kW, h_ = kH;
  float scale_ = 1;
};

TEST_F(StillPictureScreenTest, KeptPictureHasTheLiveDrawsPixels) {
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    scale_ = scale;
    ASSERT_TRUE(Settle());
    const Renderer::Stats shown = Draw();
    EXPECT_TRUE(shown.keptPicture);
    EXPECT_EQ(shown.drawCalls, 0);
    EXPECT_EQ(shown.keptDrawCalls, 2) << "the box and the ball";
    const std::vector<uint8_t> kept = Pixels();
    Renderer::Stats drawn;
    const std::vector<uint8_t> live = LivePixels(&drawn);
    EXPECT_FALSE(drawn.keptPicture);
    EXPECT_LE(MaxDifference(kept, live), 2);
    // Not two empty pictures: the red box left of the middle, the blue ball right of it.
    const auto at = [&](int x, int y) { return PixelAt(live, x, y); };
    const uint8_t* red = at(kW / 2 - 40, kH / 2 - 10);  // rows bottom-up
    const uint8_t* blue = at(kW / 2 + 60, kH / 2 - 10);
    EXPECT_GT(red[0], red[2] + 60);
    EXPECT_GT(blue[2], blue[0] + 60);
  }
}

// A turning box in a still scene is drawn over the kept background; the picture is the live
// one, with the box hidden behind a still pillar in front of it, over stars, with and without
// the depth pre-pass. A still glass pane, drawn live over the background too, stays behind the
// ball in front of it, away from the box.
TEST_F(StillPictureScreenTest, MoversOverTheKeptBackgroundHaveTheLiveDrawsPixels) {
  MeshBuilder pillar;
  pillar.Box({}, {0.3f, 3, 0.3f});
  GameObject* pillarObject = GameObject::Create("Pillar");
  pillarObject->transform()->SetPosition({-0.6f, 0.2f, 4});
  pillarObject->AddComponent<MeshRenderer>(std::make_shared<Mesh>(pillar.Build()),
                                           std::vector<Material>{{RenderColor{0.9f, 0.9f, 0.2f, 1}, {}, 0}});
  MeshBuilder pane;
  pane.Box({}, {1.6f, 1.6f, 0.05f});
  GameObject* paneObject = GameObject::Create("Pane");
  paneObject->transform()->SetPosition({2.0f, 0.3f, 6.5f});
  paneObject->AddComponent<MeshRenderer>(std::make_shared<Mesh>(pane.Build()),
                                         std::vector<Material>{{RenderColor{0.1f, 0.95f, 0.3f, 0.6f}, {}, 0}});
  // A label behind the ball, away from the box (the pane gone, so nothing else is drawn there).
  GameObject* labelObject = GameObject::Create("Label");
  labelObject->transform()->SetPosition({1.6f, 0.3f, 6.0f});
  labelObject->AddComponent<TextMesh>("Bay 7", RenderColor{1, 0.2f, 0.9f, 1}, 0.6f);
  labelObject->SetActive(false);
  GameObject* floorObject = MakeFloor();
  settings_->starfield = true;
  const struct {
    const char* name;
    bool prepass, label;
  } cases[] = {{"no pre-pass", false, false}, {"pre-pass", true, false}, {"a label instead of the pane", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings_->depthPrepass = c.prepass;
    labelObject->SetActive(c.label);
    paneObject->SetActive(!c.label);
    bool layered = false;
    for (int i = 0; i < StillPicture::kMoverFrames + StillPicture::kSettleFrames + 4; ++i) {
      box_->transform()->Rotate({0, 3, 0});
      layered = Draw().keptBackground;
    }
    ASSERT_TRUE(layered) << "the still part is kept while the box turns";
    const Renderer::Stats shown = Draw();
    EXPECT_TRUE(shown.keptBackground);
    EXPECT_EQ(shown.keptDrawCalls, 4) << "the floor, the ball, the pillar and the stars, kept";
    if (!c.label) {
      EXPECT_EQ(shown.drawCalls, 2) << "the box and the pane";
    }
    const std::vector<uint8_t> kept = Pixels();
    Renderer::Stats drawn;
    const std::vector<uint8_t> live = LivePixels(&drawn);
    EXPECT_FALSE(drawn.keptBackground);
    EXPECT_LE(MaxDifference(kept, live), 2);
    // The pillar in front of the box, and the box beside it: both really there.
    const auto at = [&](int x, int y) { return PixelAt(live, x, y); };
    int pillarPixels = 0, boxPixels = 0;
    for (int x = 0; x < kW; ++x) {
      const uint8_t* px = at(x, kH / 2);
      pillarPixels += px[0] > 120 && px[1] > 120 && px[2] < 80;
      boxPixels += px[0] > px[1] + 60 && px[0] > px[2] + 60;
    }
    EXPECT_GT(pillarPixels, 4);
    EXPECT_GT(boxPixels, 20);
  }
  // With little standing still around the movers (here only the ball and stars), drawing the
  // background back would cost more than it saves: every frame is drawn whole.
  floorObject->SetActive(false);
  pillarObject->SetActive(false);
  for (int i = 0; i < StillPicture::kMoverFrames + StillPicture::kSettleFrames + 4; ++i) {
    box_->transform()->Rotate({0, 3, 0});
    EXPECT_FALSE(Draw().keptBackground) << i;
  }
}

TEST_F(StillPictureScreenTest, EveryChangeDrawsTheNextFrameAgain) {
  // The cases run in order on one scene and none is undone, so each starts from what the earlier
  // ones left behind. sparks is captured by reference because one case sets it and the next uses
  // it.
  Transform* box = box_->transform();
  ParticleSystem* sparks = nullptr;
  const struct {
    const char* what;
    std::function<void()> change;
    bool restless = false;  // what it adds is never compared: every following frame draws
    bool back = false;      // the scene is again the one last kept: that picture is shown
  } cases[] = {
      {"object moved", [&] { box->SetPosition(box->position() + Vec3{0.05f, 0, 0}); }},
      {"object rotated", [&] { box->Rotate({0, 3, 0}); }},
      {"object scaled", [&] { box->SetLocalScale({1.1f, 1, 1}); }},
      {"object disabled", [&] { box_->gameObject()->SetActive(false); }},
      {"object enabled", [&] { box_->gameObject()->SetActive(true); }},
      {"material colour", [&] { box_->materials[0].color.g = 0.5f; }},
      {"material emissive", [&] { ball_->materials[0].emissive = {0.2f, 0, 0, 0}; }},
      {"material specular", [&] { ball_->materials[0].specular = 0.1f; }},
      {"mesh replaced by an equal copy", [&] { box_->mesh = std::make_shared<Mesh>(*box_->mesh); }},
      {"mesh edited", [&] {
         box_->mesh->vertices[0].position.y += 0.2f;
         // The mesh pointer stays the same here, unlike in the case above, so the edit in place
         // has to be announced.
         box_->mesh->MarkChanged();
       }},
      {"light moved", [&] { lamp_->transform()->SetPosition({1, 2, 4}); }},
      {"light intensity", [&] { lamp_->intensity = 1.2f; }},
      {"light colour", [&] { lamp_->color = {0.6f, 0.8f, 1, 1}; }},
      {"light range", [&] { lamp_->range = 6; }},
      {"light switched off", [&] { lamp_->SetEnabled(false); }},
      {"light switched on", [&] { lamp_->SetEnabled(true); }},
      {"sun turned", [&] { sun_->transform()->Rotate({5, 0, 0}); }},
      {"camera moved", [&] { camera_->transform()->SetPosition({0, 0.6f, 0}); }},
      {"camera turned", [&] { camera_->transform()->Rotate({0, 2, 0}); }},
      {"field of view", [&] { camera_->fieldOfView = 55; }},
      {"background colour", [&] { camera_->backgroundColor = {0.1f, 0, 0, 1}; }},
      {"fog density", [&] { settings_->fogDensity = 0.05f; }},
      {"fog colour", [&] { settings_->fogColor = {0.2f, 0.1f, 0.1f, 1}; }},
      {"ambient", [&] { settings_->ambientColor = {0.4f, 0.3f, 0.3f, 1}; }},
      {"starfield", [&] { settings_->starfield = true; }},
      {"render scale", [&] { scale_ = 0.75f; }},  // the cases after this keep the offscreen target's picture
      {"object moved, scaled pass", [&] { box->SetPosition(box->position() + Vec3{0, 0.05f, 0}); }},
      {"target size", [&] { w_ = kW - 16; }},
      {"back to scale 1", [&] { scale_ = 1; }},
      {"particles emitting",
       [&] {
         GameObject* go = GameObject::Create("Sparks");
         go->transform()->SetPosition({0, 0.5f, 4});
         sparks = go->AddComponent<ParticleSystem>();
         // Four particles are emitted by hand and no runtime frame runs in this test, so their
         // mere presence has to keep every draw live.
         sparks->playing = false;
         sparks->Emit(4);
       },
       true},
      {"particles gone", [&] { sparks->Clear(); }, false, true},
      {"a 3D label", [&] { GameObject::Create("Label")->AddComponent<TextMesh>("Bay 1", RenderColor::White(), 0.5f); }, true},
  };
  // Carries the last case's flag into the next round: with particles in the scene Settle could
  // never succeed, so it is not asked for.
  bool restless = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!restless) ASSERT_TRUE(Settle()) << "the picture before the change is kept";
    c.change();
    // Exactly one draw after the change, since a stale picture shown for even one frame counts as
    // a failure.
    const Renderer::Stats after = Draw();
    restless = c.restless;
    // Clearing the particles brings back the scene kept just before they were emitted. That
    // picture may be shown at once, but it must still match a live draw.
    if (c.back) {
      EXPECT_TRUE(after.keptPicture);
      const std::vector<uint8_t> kept = Pixels();
      renderer_->SetKeepStill(false);
      Draw();
      EXPECT_LE(MaxDifference(kept, Pixels()), 2);
      // Keeping has to be on again, or the next case's Settle would fail.
      renderer_->SetKeepStill(true);
      continue;
    }
    EXPECT_FALSE(after.keptPicture);
    EXPECT_GT(after.cameras, 0);
    // Goes on for as many draws as Settle would try, so a picture kept late is caught too.
    if (restless)
      for (int i = 0; i < StillPicture::kSettleFrames + 3; ++i) EXPECT_FALSE(Draw().keptPicture) << i;
  }
}

TEST_F(StillPictureScreenTest, ShownFramesDrawNothingAllocateNothingAndTextureCamerasGoOn) {
  // A camera behind the window's, photographing a crate the window camera cannot see.
  GameObject* photoCam = GameObject::Create("PhotoCamera");
  photoCam->transform()->SetPosition({0, 0.5f, 0});
  photoCam->transform()->SetEulerAngles({0, 180, 0});
  Camera* photo = photoCam->AddComponent<Camera>();
  photo->targetTexture = std::make_shared<RenderTexture>(64, 48);
  MeshBuilder crate;
  crate.Box({}, {1, 1, 1});
  GameObject* crateObject = GameObject::Create("Crate");
  crateObject->transform()->SetPosition({0, 0.5f, -4});
  crateObject->AddComponent<MeshRenderer>(std::make_shared<Mesh>(crate.Build()),
                                          std::vector<Material>{{RenderColor{0.1f, 0.9f, 0.2f, 1}, {}, 0}});

  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_TRUE(renderer_->stats().keptPicture);
  std::vector<uint8_t> before, after;
  ASSERT_TRUE(photo->targetTexture->ReadPixels(before));
  long long allocations = 0;
  for (int i = 0; i < 30; ++i) {
    crateObject->transform()->Rotate({0, 4, 0});  // seen by the photo only
    const long long a0 = bench::Allocations().load();
    Frame();
    allocations += bench::Allocations().load() - a0;
    const Renderer::Stats& s = renderer_->stats();
    EXPECT_TRUE(s.keptPicture) << i;
    EXPECT_EQ(s.cameras, 1) << "only the photo camera draws";
  }
  EXPECT_EQ(allocations, 0);
  ASSERT_TRUE(photo->targetTexture->ReadPixels(after));
  EXPECT_NE(before, after) << "the photo follows the turning crate";

  // A box turning in a still room: the rest is kept as a background and the box drawn over it
  // every frame. From the first such frame on (the restore's shaders were built with the
  // scene's), the frames allocate nothing.
  MakeFloor();
  allocations = 0;
  int layered = 0;
  for (int i = 0; i < StillPicture::kMoverFrames + StillPicture::kSettleFrames + 32; ++i) {
    box_->transform()->Rotate({0, 2, 0});
    const long long a0 = bench::Allocations().load();
    Frame();
    EXPECT_FALSE(renderer_->stats().keptPicture) << i;
    if (!renderer_->stats().keptBackground) {
      EXPECT_EQ(layered, 0) << "once layered, the turning box keeps it so (frame " << i << ")";
      continue;
    }
    allocations += bench::Allocations().load() - a0;
    ++layered;
  }
  EXPECT_GE(layered, 30);
  EXPECT_EQ(allocations, 0);
  // A scene that changes as a whole every frame (the camera moves) pays the check, which
  // allocates nothing either once the box, now standing still, has joined the rest.
  for (int i = 0; i < StillPicture::kMoverFrames + 2; ++i) {
    camera_->transform()->Rotate({0, 0.2f, 0});
    Frame();
  }
  allocations = 0;
  for (int i = 0; i < 30; ++i) {
    camera_->transform()->Rotate({0, 0.2f, 0});
    const long long a0 = bench::Allocations().load();
    Frame();
    allocations += bench::Allocations().load() - a0;
    EXPECT_FALSE(renderer_->stats().keptPicture || renderer_->stats().keptBackground) << i;
  }
  EXPECT_EQ(allocations, 0);
  // The copy waits a while for the scene to settle again, then goes (another scene has come).
  EXPECT_EQ(renderer_->stillPicture().bytes(), static_cast<long long>(kW) * kH * 4);
  for (int i = 30; i < StillPicture::kReleaseAfter; ++i) {
    camera_->transform()->Rotate({0, 0.2f, 0});
    Frame();
  }
  EXPECT_EQ(renderer_->stillPicture().bytes(), 0);
}

TEST_F(StillPictureScreenTest, ScreenshotWhileThePictureIsKeptShowsTheLivePicture) {
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    // These frames go through the window, so the scale is set on the renderer; scale_ affects only
    // Draw.
    renderer_->SetRenderScale(scale);
    for (int i = 0; i < 6; ++i) Frame();
    ASSERT_TRUE(renderer_->stats().keptPicture);
    std::vector<uint8_t> shot, live;
    int w = 0, h = 0;
    ASSERT_TRUE(backend_->ReadLastFrame(shot, &w, &h));
    // Taking the screenshot must leave the kept picture valid, so the very next frame still shows
    // it.
    Frame();
    EXPECT_TRUE(renderer_->stats().keptPicture) << "the screenshot did not cost the kept picture";
    renderer_->SetKeepStill(false);
    Frame();
    ASSERT_TRUE(backend_->ReadLastFrame(live, &w, &h));
    // Turned on again so that the next scale can settle.
    renderer_->SetKeepStill(true);
    // Screenshots draw at scale 1 whatever the window's scale: the same full-scale picture.
    EXPECT_LE(MaxDifference(shot, live), 2);
  }
}

}  // namespace
}  // namespace vx
