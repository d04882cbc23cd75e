// The specialised mesh programs (point-light count fixed, highlights only where a material has
// them, fog only where the scene has it, each object lit only by the lights that reach it) draw
// the same picture as the one general program, and the warm-up at a scene's start has built
// every program a frame then draws with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/XvfbServer.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class ShadingVariantTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    xvfb_ = std::make_unique<test::XvfbServer>(90, 140, "640x480x24");
    if (!xvfb_->ok()) return;
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  static void TearDownTestSuite() { xvfb_.reset(); }

  void SetUp() override {
    if (!xvfb_ || !xvfb_->ok()) GTEST_SKIP() << "Xvfb is not installed";
    PlayerPrefs::ResetForTests(fs::path(::testing::TempDir()) / "vx_shading_config");
    PlayerPrefs::DeleteAll();
    runtime_ = std::make_unique<Runtime>();
    backend_ = std::make_unique<DesktopBackend>();
    AppConfig config;
    config.width = 320;
    config.height = 240;
    std::string error;
    ASSERT_TRUE(backend_->Init(config, &error)) << error;
  }
  void TearDown() override {
    if (runtime_) runtime_->ResetScenes();
    if (backend_) backend_->Shutdown();
    backend_.reset();
    runtime_.reset();
  }
  void Frame() {
    backend_->PumpEvents();
    runtime_->Frame(1.0f / 30);
    backend_->Present();
  }
  std::vector<uint8_t> Picture() {
    Frame();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(backend_->ReadLastFrame(px, &w, &h));
    EXPECT_EQ(w * h * 4, static_cast<int>(px.size()));
    return px;
  }
  Renderer& renderer() { return *backend_->renderer(); }

  // Boxes and spheres side by side and one behind the other: matte, glossy, emissive and a glass
  // pane; coloured lamps of several ranges, some reaching everything, some one object, one none,
  // one only the near side of a box.
  Camera* BuildScene(float fogDensity, int maxPointLights) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 1.5f, -2});
    Camera* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0.05f, 0.05f, 0.1f, 1};
    camera->maxPointLights = maxPointLights;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quat::Euler(40, 30, 0));
    sun->AddComponent<Light>(LightType::Directional, RenderColor{1, 0.95f, 0.9f, 1}, 0.6f);
    auto* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->ambientColor = {0.2f, 0.22f, 0.3f, 1};
    settings->fogColor = {0.3f, 0.35f, 0.5f, 1};
    settings->fogDensity = fogDensity;

    const Material matte{RenderColor{0.8f, 0.3f, 0.2f, 1}, {}, 0};
    const Material glossy{RenderColor{0.3f, 0.6f, 0.9f, 1}, {}, 0.9f};
    const Material glow{RenderColor{0.2f, 0.2f, 0.2f, 1}, {0.1f, 0.4f, 0.1f, 1}, 0.3f};
    const Material glass{RenderColor{0.9f, 0.9f, 1.0f, 0.45f}, {}, 0.7f};
    struct Thing {
      bool sphere;
      Vec3 at;
      Material material;
    };
    const Thing things[] = {{false, {-2.5f, 0, 6}, matte}, {true, {0, 0.5f, 6}, glossy}, {false, {2.5f, 0, 6}, glossy},
                            {true, {-1.5f, 1.5f, 10}, matte}, {false, {1.5f, 1, 12}, glow}, {false, {0, -1.5f, 9}, matte},
                            {true, {3, 2, 16}, glossy}, {false, {0.5f, 0.8f, 4}, glass}};
    for (const Thing& t : things) {
      MeshBuilder b;
      if (t.sphere) b.Sphere({}, 1.0f, 0, 16, 10);
      else b.Box({}, {1.6f, 1.6f, 1.6f}, 0, Quat::Euler(20, 35, 0));
      GameObject* go = GameObject::Create("Thing");
      go->transform()->SetPosition(t.at);
      go->AddComponent<MeshRenderer>(std::make_shared<Mesh>(b.Build()), std::vector<Material>{t.material});
    }
    struct Lamp {
      Vec3 at;
      RenderColor color;
      float intensity, range;
    };
    const Lamp lamps[] = {{{-2, 1.5f, 4}, {1, 0.5f, 0.2f, 1}, 2.0f, 5.0f},  {{2, 2, 5}, {0.3f, 0.6f, 1, 1}, 2.5f, 4.0f},
                          {{0, 3, 8}, {1, 1, 1, 1}, 1.5f, 30.0f},           {{-1, 0.2f, 11}, {0.9f, 0.2f, 0.9f, 1}, 3.0f, 2.5f},
                          {{3, 3, 14}, {0.2f, 1, 0.4f, 1}, 2.0f, 6.0f},     {{0, -3, 8}, {1, 0.9f, 0.5f, 1}, 1.0f, 3.0f},
                          {{-5, 5, 30}, {1, 1, 1, 1}, 4.0f, 1.0f},          {{-2.5f, 0, 3}, {1, 0.6f, 0.1f, 1}, 3.0f, 2.2f}};
    for (const Lamp& l : lamps) {
      GameObject* go = GameObject::Create("Lamp");
      go->transform()->SetPosition(l.at);
      go->AddComponent<Light>(LightType::Point, l.color, l.intensity, l.range);
    }
    return camera;
  }

  static inline std::unique_ptr<test::XvfbServer> xvfb_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<DesktopBackend> backend_;
};

TEST_F(ShadingVariantTest, VariantsDrawTheGeneralProgramsPicture) {
  struct Case {
    float fog;
    int maxPointLights;
  };
  for (const Case c : {Case{0.06f, 8}, Case{0, 8}, Case{0.02f, 3}, Case{0, 0}}) {
    SCOPED_TRACE(::testing::Message() << "fog " << c.fog << ", lights " << c.maxPointLights);
    runtime_->ResetScenes();
    BuildScene(c.fog, c.maxPointLights);
    renderer().SetGeneralShading(true);
    const std::vector<uint8_t> general = Picture();
    renderer().SetGeneralShading(false);
    const std::vector<uint8_t> special = Picture();
    ASSERT_EQ(general.size(), special.size());
    int worst = 0;
    std::set<int> colours;  // the scene really is lit in many shades, not a flat fill
    for (size_t i = 0; i < general.size(); i += 4) {
      for (size_t k = 0; k < 3; ++k) worst = std::max(worst, std::abs(general[i + k] - special[i + k]));
      colours.insert(general[i] << 16 | general[i + 1] << 8 | general[i + 2]);
    }
    EXPECT_LE(worst, 2) << "largest difference per channel";
    EXPECT_GT(colours.size(), 500u);
  }
}

TEST_F(ShadingVariantTest, WarmUpBuildsEveryProgramTheFramesDrawWith) {
  Camera* camera = BuildScene(0.03f, 8);
  Frame();
  const int warmed = renderer().warmedCount();
  EXPECT_GT(warmed, 4);
  EXPECT_EQ(renderer().stats().unwarmed, 0);
  // Moving the camera and the lamps changes which lamps reach which object, hence the variants.
  std::vector<Light*> lamps;
  for (Light* l : FindObjectsOfType<Light>())
    if (l->type == LightType::Point) lamps.push_back(l);
  ASSERT_FALSE(lamps.empty());
  for (int f = 0; f < 24; ++f) {
    camera->transform()->SetPosition({static_cast<float>(f % 5) - 2, 1.5f, -2.0f + static_cast<float>(f) * 0.4f});
    for (size_t i = 0; i < lamps.size(); ++i) {
      const Vec3 p = lamps[i]->transform()->position();
      lamps[i]->transform()->SetPosition({p.x + (i % 2 ? 0.3f : -0.3f), p.y, p.z + 0.2f});
    }
    Frame();
    EXPECT_EQ(renderer().stats().unwarmed, 0) << "frame " << f;
  }
  EXPECT_EQ(renderer().warmedCount(), warmed) << "nothing was built after the start";
  // A material turning to glass mid-play is a new object kind: it is not drawn cold either.
  for (MeshRenderer* mr : FindObjectsOfType<MeshRenderer>()) mr->materials[0].color.a = 0.5f;
  Frame();
  EXPECT_GT(renderer().stats().drawCalls, 0);
}

// Each scene's variants go with it (the rasteriser's machine code for them is megabytes); the next
// scene's first frame builds what it draws, and draws the same picture.
TEST_F(ShadingVariantTest, ASceneSwapLetsTheVariantsGoAndTheNextSceneBuildsItsOwn) {
  SceneManager::RegisterScene("Lit", [this](SceneBuild&) { BuildScene(0.03f, 8); });
  SceneManager::RegisterScene("Bare", [](SceneBuild&) { GameObject::Create("Camera")->AddComponent<Camera>(); });
  // A swap takes effect at the end of a frame: the next one is the new scene's first picture.
  auto swapTo = [&](const char* scene) {
    SceneManager::LoadScene(scene);
    Frame();
    EXPECT_EQ(runtime_->activeScene().name(), scene);
  };
  swapTo("Lit");
  const std::vector<uint8_t> first = Picture();
  ASSERT_EQ(renderer().stats().unwarmed, 0);
  ASSERT_GT(renderer().meshProgramsBuilt(), 3);
  swapTo("Bare");
  Frame();
  EXPECT_EQ(renderer().meshProgramsBuilt(), 1) << "only the general program stays";
  swapTo("Lit");
  const std::vector<uint8_t> again = Picture();
  EXPECT_EQ(renderer().stats().unwarmed, 0) << "the new scene's first picture was warmed";
  EXPECT_GT(renderer().stats().drawCalls, 4);
  EXPECT_GT(renderer().meshProgramsBuilt(), 3);
  ASSERT_EQ(first.size(), again.size());
  int worst = 0;
  for (size_t i = 0; i < first.size(); ++i) worst = std::max(worst, std::abs(first[i] - again[i]));
  EXPECT_LE(worst, 2);
}

// The stars are drawn after the solid meshes (only sky pixels pay for them) and before the glass.
// A photo (a camera drawing into a texture) is drawn with the general program alone: the
// rasteriser builds every program again for each target, megabytes for a few pictures.
TEST_F(ShadingVariantTest, APictureForATextureIsDrawnWithTheGeneralProgramOnly) {
  Camera* camera = BuildScene(0.03f, 8);
  camera->targetTexture = std::make_shared<RenderTexture>(160, 120);
  Frame();
  EXPECT_EQ(renderer().meshProgramsBuilt(), 1);
  EXPECT_GT(renderer().stats().drawCalls, 4);
  EXPECT_EQ(renderer().stats().unwarmed, 0);
  std::vector<uint8_t> photo;
  ASSERT_TRUE(camera->targetTexture->ReadPixels(photo));
  std::set<int> colours;  // lit, not a flat fill
  for (size_t i = 0; i + 2 < photo.size(); i += 4) colours.insert(photo[i] << 16 | photo[i + 1] << 8 | photo[i + 2]);
  EXPECT_GT(colours.size(), 100u);
}

TEST_F(ShadingVariantTest, StarsShowOnTheSkyAndThroughGlassButNeverOnSolids) {
  GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = RenderColor::Black();  // looks along +z
  auto* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
  settings->ambientColor = RenderColor::Black();  // unlit: the solid is black, so any star on it shows
  settings->starfield = true;
  settings->starDensity = 1;
  settings->starBrightness = 1;
  auto slab = [](Vec3 at, Vec3 size, Material m) {
    MeshBuilder b;
    b.Box({}, size);
    GameObject* go = GameObject::Create("Slab");
    go->transform()->SetPosition(at);
    go->AddComponent<MeshRenderer>(std::make_shared<Mesh>(b.Build()), std::vector<Material>{m});
  };
  slab({-5.5f, 0, 10}, {6, 14, 1}, {RenderColor::Black(), {}, 0});               // the left third
  slab({5.5f, 0, 9}, {6, 14, 0.2f}, {RenderColor{0, 0, 0, 0.3f}, {}, 0});         // the right third
  const std::vector<uint8_t> px = Picture();
  auto brightest = [&](int x0, int x1, int* lit) {
    int top = 0;
    *lit = 0;
    for (int y = 10; y < 230; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 4;
        const int v = std::max({px[i], px[i + 1], px[i + 2]});
        top = std::max(top, v);
        *lit += v > 20;
      }
    return top;
  };
  int solidLit = 0, skyLit = 0, glassLit = 0;
  EXPECT_EQ(brightest(10, 90, &solidLit), 0) << "a star drawn over the solid";
  EXPECT_GT(brightest(130, 190, &skyLit), 60);
  EXPECT_GT(skyLit, 10) << "stars on the sky";
  EXPECT_GT(brightest(230, 310, &glassLit), 40);
  EXPECT_GT(glassLit, 10) << "stars behind the glass";
}

}  // namespace
}  // namespace vx
