// The real window under Xvfb with Mesa's software rasteriser: a known scene's pixels, a render
// texture's pixels, the focus pause, event translation and the no-display message.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopBackend.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/core/PlatformEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "tests/support/XvfbServer.h"
#include "engine/storage/PlayerPrefs.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// An Xvfb on a free display number for the whole suite.
class XvfbEnvironment : public ::testing::Environment {
 public:
  static inline std::unique_ptr<test::XvfbServer> server;
  static inline std::string display;
  static bool available() { return server && server->ok(); }

  void SetUp() override {
    server = std::make_unique<test::XvfbServer>(90, 140, "640x480x24");
    if (!server->ok()) return;
    display = server->display();
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  void TearDown() override { server.reset(); }
};

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XvfbEnvironment::available()) GTEST_SKIP() << "Xvfb is not installed";
    PlayerPrefs::ResetForTests(fs::path(::testing::TempDir()) / "vx_screen_config");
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
  // One frame through the runtime (the backend's render hook draws) and Present.
  void Frame() {
    backend_->PumpEvents();
    runtime_->Frame(1.0f / 30);
    backend_->Present();
  }
  static Camera* MakeCamera(Vec3 at, RenderColor background) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition(at);  // looks along +z
    Camera* c = go->AddComponent<Camera>();
    c->backgroundColor = background;
    return c;
  }
  static void MakeModel(const Mesh& mesh, std::vector<Material> materials, Vec3 at) {
    GameObject* go = GameObject::Create("Model");
    go->transform()->SetPosition(at);
    go->AddComponent<MeshRenderer>(std::make_shared<Mesh>(mesh), std::move(materials));
  }
  static void MakeSun() {
    GameObject* go = GameObject::Create("Sun");  // shines along +z, onto faces looking back at the camera
    go->AddComponent<Light>(LightType::Directional, RenderColor::White(), 1.0f);
  }

  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<DesktopBackend> backend_;
};

struct Rgb {
  int r, g, b;
};
Rgb At(const std::vector<uint8_t>& px, int w, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
  return {px[i], px[i + 1], px[i + 2]};
}

TEST_F(ScreenTest, LitBoxEmissiveSphereAndBackgroundLandWhereExpected) {
  MakeCamera({0, 0, 0}, RenderColor::Black());
  MakeSun();
  MeshBuilder box;
  box.Box({}, {2, 2, 2});
  MakeModel(box.Build(), {{RenderColor{0.9f, 0.1f, 0.1f, 1}, {}, 0}}, {0, 0, 6});
  MeshBuilder ball;
  ball.Sphere({}, 0.8f, 0, 12, 8);
  // Black base, green emission: only the emissive term can make it green.
  MakeModel(ball.Build(), {{RenderColor::Black(), {0, 1, 0, 1}, 0}}, {2.6f, 0, 6});
  for (int i = 0; i < 2; ++i) Frame();

  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(backend_->ReadLastFrame(px, &w, &h));
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 240);
  // The sphere's centre on screen: x = f/aspect * 2.6/6 in clip space, with a 60° fov.
  const float f = 1.0f / std::tan(30.0f * kDeg2Rad);
  const int sphereX = static_cast<int>((f / (320.0f / 240.0f) * 2.6f / 6.0f * 0.5f + 0.5f) * 320.0f);
  struct Probe {
    const char* what;
    int x, y;
    bool (*ok)(Rgb);
  };
  const Probe probes[] = {
      {"box centre is red", 160, 120, [](Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; }},
      {"top-left corner is background", 2, 2, [](Rgb c) { return c.r < 10 && c.g < 10 && c.b < 10; }},
      {"bottom-right corner is background", 317, 237, [](Rgb c) { return c.r < 10 && c.g < 10 && c.b < 10; }},
      {"sphere is emissive green", sphereX, 120, [](Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }},
  };
  for (const Probe& p : probes) {
    const Rgb c = At(px, w, p.x, p.y);
    EXPECT_TRUE(p.ok(c)) << p.what << " at " << p.x << "," << p.y << ": " << c.r << " " << c.g << " " << c.b;
  }

  const fs::path shot = fs::path(::testing::TempDir()) / "vx_screen_test.png";
  std::string error;
  ASSERT_TRUE(backend_->Screenshot(shot, &error)) << error;
  EXPECT_GT(fs::file_size(shot), 100u);
}

TEST_F(ScreenTest, FogTurnsDistantGeometryIntoFogColour) {
  MakeCamera({0, 0, 0}, RenderColor::Black());
  MakeSun();
  GameObject* s = GameObject::Create("Settings");
  auto* settings = s->AddComponent<RenderSettings>();
  settings->fogColor = {0, 0, 1, 1};
  settings->fogDensity = 0.5f;  // exp(-0.5 * 20) ≈ 0: all fog at 20 units
  MeshBuilder box;
  box.Box({}, {30, 30, 1});
  MakeModel(box.Build(), {{RenderColor{1, 0, 0, 1}, {}, 0}}, {0, 0, 20});
  Frame();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(backend_->ReadLastFrame(px, &w, &h));
  const Rgb c = At(px, w, 160, 120);
  EXPECT_TRUE(c.b > 200 && c.r < 30) << c.r << " " << c.g << " " << c.b;
}

TEST_F(ScreenTest, CameraRendersIntoItsTexture) {
  Camera* cam = MakeCamera({0, 0, 0}, RenderColor{0, 0, 1, 1});
  cam->targetTexture = std::make_shared<RenderTexture>(64, 48);
  MeshBuilder box;
  box.Box({}, {1, 1, 1});
  MakeModel(box.Build(), {{RenderColor::Black(), {1, 0, 0, 1}, 0}}, {0, 0, 5});
  Frame();
  ASSERT_NE(cam->targetTexture->textureId(), 0u);
  std::vector<uint8_t> px;
  ASSERT_TRUE(cam->targetTexture->ReadPixels(px));
  ASSERT_EQ(px.size(), 64u * 48u * 4u);
  const Rgb centre = At(px, 64, 32, 24), corner = At(px, 64, 1, 1);
  EXPECT_TRUE(centre.r > 200 && centre.g < 30 && centre.b < 30) << centre.r << " " << centre.g << " " << centre.b;
  EXPECT_TRUE(corner.b > 200 && corner.r < 30) << corner.r << " " << corner.g << " " << corner.b;
}

TEST_F(ScreenTest, FocusLossPausesTheClock) {
  // Let the window's own map/focus events arrive first, so ours come last.
  for (int i = 0; i < 3; ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  backend_->PumpEvents();
  backend_->FrameDelta();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  backend_->PumpEvents();
  ASSERT_FALSE(backend_->focused());
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(backend_->FrameDelta(), 0.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
  backend_->PumpEvents();
  EXPECT_TRUE(backend_->focused());
  const float delta = backend_->FrameDelta();
  EXPECT_GE(delta, 0.0f);
  EXPECT_LT(delta, 0.05f) << "the paused time must not arrive as one long frame";
}

TEST_F(ScreenTest, SdlEventsArePublishedAsEngineEvents) {
  std::vector<PlatformEvent> seen;
  const int id = PlatformEvents::Subscribe([&](const PlatformEvent& ev) { seen.push_back(ev); });
  struct Case {
    SDL_Event sdl;
    PlatformEventType type;
    const char* name;
  };
  std::vector<Case> cases;
  {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LEFT;
    cases.push_back({e, PlatformEventType::KeyDown, "Left"});
    e.type = SDL_KEYUP;
    e.key.keysym.sym = SDLK_a;
    cases.push_back({e, PlatformEventType::KeyUp, "A"});
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_RIGHT;
    m.button.x = 40;
    m.button.y = 30;
    cases.push_back({m, PlatformEventType::MouseButtonDown, ""});
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strcpy(t.text.text, "\xC3\xBC");  // ü
    cases.push_back({t, PlatformEventType::TextInput, ""});
  }
  for (Case& c : cases) SDL_PushEvent(&c.sdl);
  backend_->PumpEvents();
  PlatformEvents::Unsubscribe(id);
  std::vector<PlatformEvent> relevant;
  for (const PlatformEvent& ev : seen)
    if (ev.type != PlatformEventType::MouseMove && ev.type != PlatformEventType::WindowResized &&
        ev.type != PlatformEventType::FocusGained && ev.type != PlatformEventType::FocusLost)
      relevant.push_back(ev);
  ASSERT_EQ(relevant.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(relevant[i].type, cases[i].type) << i;
    EXPECT_EQ(relevant[i].Name(), cases[i].name) << i;
  }
  EXPECT_EQ(relevant[2].button, 2);
  EXPECT_EQ(relevant[2].x, 40);
  EXPECT_EQ(relevant[3].Text(), "\xC3\xBC");
}

// The depth pre-pass changes what is shaded, never the picture: overlapping boxes in an order
// that draws the far one first look the same with and without it.
TEST_F(ScreenTest, DepthPrepassKeepsThePictureTheSame) {
  MakeCamera({0, 0, 0}, RenderColor::Black());
  MakeSun();
  auto* settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
  MeshBuilder boxes;
  boxes.Box({0, 0, 12}, {12, 12, 1}, 0);  // far wall first ...
  boxes.Box({1, 1, 8}, {4, 4, 4}, 1);     // ... then a box in front of it
  MakeModel(boxes.Build(), {{RenderColor{0.2f, 0.6f, 1, 1}, {}, 0.3f}, {RenderColor{1, 0.5f, 0.1f, 1}, {}, 0.3f}}, {0, 0, 0});
  std::vector<uint8_t> without, with;
  int w = 0, h = 0;
  Frame();
  ASSERT_TRUE(backend_->ReadLastFrame(without, &w, &h));
  settings->depthPrepass = true;
  Frame();
  ASSERT_TRUE(backend_->ReadLastFrame(with, &w, &h));
  ASSERT_EQ(with.size(), without.size());
  size_t differing = 0;
  for (size_t i = 0; i < with.size(); ++i) differing += std::abs(int(with[i]) - int(without[i])) > 2;
  EXPECT_EQ(differing, 0u) << "the pre-pass left holes or z-fighting";
  const Rgb front = At(with, w, w / 2 + 10, h / 2 - 10), wall = At(with, w, w / 4, h / 2);
  EXPECT_GT(front.r, front.b) << "the orange box is in front";
  EXPECT_GT(wall.b, wall.r) << "the blue wall behind it";
}

// Below scale 1 the 3D pass draws into a smaller target stretched over the window: the same
// picture with softer edges. Screenshots always draw the 3D pass at scale 1.
TEST_F(ScreenTest, RenderScaleKeepsThePictureAndScreenshotsStayAtFullScale) {
  MakeCamera({0, 0, 0}, RenderColor::Black());
  MakeSun();
  MeshBuilder box;
  box.Box({}, {2, 2, 2});
  MakeModel(box.Build(), {{RenderColor{0.9f, 0.1f, 0.1f, 1}, {}, 0}}, {0, 0, 6});
  Frame();
  std::vector<uint8_t> full, half, shot;
  int w = 0, h = 0;
  ASSERT_TRUE(backend_->ReadLastFrame(full, &w, &h));

  Renderer& renderer = *backend_->renderer();
  RenderTexture target(w, h);
  ASSERT_TRUE(target.Bind());
  renderer.RenderFrameTo(target.framebufferId(), w, h, 0.5f);
  EXPECT_GT(renderer.offscreenBytes(), 0);
  ASSERT_TRUE(target.ReadPixels(half));  // bottom row first: flip to compare with the window
  std::vector<uint8_t> flipped(half.size());
  const size_t row = static_cast<size_t>(w) * 4;
  // The scaled picture stretched over the window: only the box's edges may differ from the full one.
  auto differing = [&] {
    for (int y = 0; y < h; ++y)
      std::copy_n(half.begin() + static_cast<std::ptrdiff_t>(row) * (h - 1 - y), row,
                  flipped.begin() + static_cast<std::ptrdiff_t>(row) * y);
    size_t n = 0;
    for (size_t i = 0; i < full.size(); i += 4) n += std::abs(int(full[i]) - int(flipped[i])) > 40;
    return n;
  };
  EXPECT_LT(differing(), full.size() / 4 / 50) << "more than the box's edges changed";
  const Rgb centre = At(flipped, w, w / 2, h / 2), corner = At(flipped, w, 2, 2);
  EXPECT_TRUE(centre.r > 150 && centre.g < 60) << centre.r << " " << centre.g << " " << centre.b;
  EXPECT_TRUE(corner.r < 10 && corner.g < 10 && corner.b < 10);

  // A larger scale grows the target once; smaller ones then draw into it, and draw right.
  renderer.RenderFrameTo(target.framebufferId(), w, h, 0.8f);
  const long long targetBytes = renderer.offscreenBytes();
  EXPECT_GT(targetBytes, static_cast<long long>(w) * h * 8 / 2);
  EXPECT_LT(targetBytes, static_cast<long long>(w) * h * 8);
  for (float scale : {0.7f, 0.55f, 0.8f}) {
    renderer.RenderFrameTo(target.framebufferId(), w, h, scale);
    EXPECT_EQ(renderer.offscreenBytes(), targetBytes) << scale;
    ASSERT_TRUE(target.ReadPixels(half));
    const size_t mid = (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
    EXPECT_TRUE(half[mid] > 150 && half[mid + 1] < 60) << scale << ": " << int(half[mid]) << " " << int(half[mid + 1]);
    EXPECT_LT(half[8], 10) << scale << ": the corner is dark";
    // Drawn into the lower-left part of a larger target, that part alone is stretched.
    EXPECT_LT(differing(), full.size() / 4 / 50) << scale;
  }

  renderer.SetRenderScale(0.5f);
  Frame();
  EXPECT_FLOAT_EQ(renderer.renderScale(), 0.5f);
  ASSERT_TRUE(backend_->ReadLastFrame(shot, &w, &h));
  EXPECT_EQ(shot, full) << "a screenshot draws at scale 1";
}

// Back at full scale, the offscreen target is kept for a while (the automatic scale may step
// down again) and then let go; a lower scale makes it again and draws right. Depth is made only
// for targets that ask for it.
TEST_F(ScreenTest, OffscreenTargetGoesAfterHoldingFullScaleAndComesBackWhenNeeded) {
  MakeCamera({0, 0, 0}, RenderColor::Black());
  MakeSun();
  MeshBuilder box;
  box.Box({}, {2, 2, 2});
  MakeModel(box.Build(), {{RenderColor{0.9f, 0.1f, 0.1f, 1}, {}, 0}}, {0, 0, 6});
  Frame();
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(backend_->ReadLastFrame(px, &w, &h));
  Renderer& renderer = *backend_->renderer();
  RenderTexture window(w, h, RenderTexture::Depth::Without);
  ASSERT_TRUE(window.Bind());
  EXPECT_EQ(window.gpuBytes(), static_cast<long long>(w) * h * 4);
  const long long before = RenderTexture::LiveBytes();
  auto centreIsRed = [&] {
    if (!window.ReadPixels(px)) return false;
    const size_t mid = (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
    return px[mid] > 150 && px[mid + 1] < 60;
  };

  for (float scale : {0.5f, 0.75f}) {
    renderer.RenderFrameTo(window.framebufferId(), w, h, scale);
    const long long target = renderer.offscreenBytes();
    EXPECT_GT(target, 0) << scale;
    EXPECT_EQ(RenderTexture::LiveBytes(), before + target) << scale << ": colour and depth counted once";
    EXPECT_TRUE(centreIsRed()) << scale;
    for (int i = 1; i < Renderer::kOffscreenKeepFrames; ++i) renderer.RenderFrameTo(window.framebufferId(), w, h, 1.0f);
    EXPECT_EQ(renderer.offscreenBytes(), target) << scale << ": let go too early";
    renderer.RenderFrameTo(window.framebufferId(), w, h, 1.0f);
    EXPECT_EQ(renderer.offscreenBytes(), 0) << scale;
    EXPECT_EQ(RenderTexture::LiveBytes(), before) << scale;
    EXPECT_TRUE(centreIsRed()) << scale << ": full scale after the target went";
  }
  // A lower scale in between starts the count again.
  renderer.RenderFrameTo(window.framebufferId(), w, h, 0.5f);
  for (int i = 0; i < Renderer::kOffscreenKeepFrames - 1; ++i) renderer.RenderFrameTo(window.framebufferId(), w, h, 1.0f);
  renderer.RenderFrameTo(window.framebufferId(), w, h, 0.6f);
  for (int i = 0; i < Renderer::kOffscreenKeepFrames - 1; ++i) renderer.RenderFrameTo(window.framebufferId(), w, h, 1.0f);
  EXPECT_GT(renderer.offscreenBytes(), 0);
}

// The stored window mode reaches the window: borderless covers the display, exclusive
// fullscreen takes the stored display mode, windowed comes back to the window's size; F11
// remembers its choice; a window opened with a stored mode starts in it.
TEST_F(ScreenTest, WindowModeAndFullscreenSizeAreAppliedToTheWindow) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  // The X server applies a mode change in its own time, slower on a loaded machine: wait until
  // the window shows what was asked for (up to 4 s), then check it as before.
  const auto settle = [&](auto done) {
    for (int i = 0; i < 10 || (i < 200 && !done()); ++i) {
      Frame();
      SDL_Delay(20);
    }
  };
  const auto isDesktopFullscreen = [&] {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP &&
           backend_->Width() == 640;
  };
  const std::vector<std::string> sizes = backend_->FullscreenSizes();
  EXPECT_NE(std::find(sizes.begin(), sizes.end(), "640x480"), sizes.end());

  PlayerPrefs::SetString(DisplaySettings::kWindowModeKey, "borderless");
  backend_->ApplyDisplaySettings();
  settle(isDesktopFullscreen);
  EXPECT_TRUE((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP);
  EXPECT_TRUE(backend_->fullscreen());
  EXPECT_EQ(backend_->Width(), 640);
  EXPECT_EQ(backend_->Height(), 480);

  PlayerPrefs::SetString(DisplaySettings::kWindowModeKey, "fullscreen");
  PlayerPrefs::SetString(DisplaySettings::kResolutionKey, "640x480");
  backend_->ApplyDisplaySettings();
  settle([&] {
    const Uint32 f = SDL_GetWindowFlags(window);
    SDL_DisplayMode m{};
    return (f & SDL_WINDOW_FULLSCREEN) && (f & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN_DESKTOP &&
           SDL_GetWindowDisplayMode(window, &m) == 0 && m.w == 640;
  });
  const Uint32 flags = SDL_GetWindowFlags(window);
  EXPECT_TRUE((flags & SDL_WINDOW_FULLSCREEN) && (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_DisplayMode mode{};
  ASSERT_EQ(SDL_GetWindowDisplayMode(window, &mode), 0);
  EXPECT_EQ(mode.w, 640);
  EXPECT_EQ(mode.h, 480);

  PlayerPrefs::SetString(DisplaySettings::kWindowModeKey, "windowed");
  backend_->ApplyDisplaySettings();
  settle([&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0 && backend_->Width() == 320; });
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_FALSE(backend_->fullscreen());
  EXPECT_EQ(backend_->Width(), 320);

  backend_->SetFullscreen(true);  // F11
  EXPECT_EQ(PlayerPrefs::GetString(DisplaySettings::kWindowModeKey), "borderless");
  EXPECT_TRUE(backend_->fullscreen());
  backend_->SetFullscreen(false);
  EXPECT_EQ(PlayerPrefs::GetString(DisplaySettings::kWindowModeKey), "windowed");

  PlayerPrefs::SetString(DisplaySettings::kWindowModeKey, "borderless");
  backend_->Shutdown();
  backend_ = std::make_unique<DesktopBackend>();
  AppConfig config;
  config.width = 320;
  config.height = 240;
  std::string error;
  // Right after the fullscreen mode is given back, a loaded X server may refuse the next
  // connection for a moment: try again briefly before calling it a failure.
  bool opened = backend_->Init(config, &error);
  for (int i = 0; i < 10 && !opened; ++i) {
    SDL_Delay(200);
    opened = backend_->Init(config, &error);
  }
  ASSERT_TRUE(opened) << error;
  window = SDL_GL_GetCurrentWindow();
  settle(isDesktopFullscreen);
  EXPECT_TRUE(backend_->fullscreen());
  EXPECT_EQ(backend_->Width(), 640);
}

TEST(DesktopBackendNoDisplay, InitTellsToRunHeadless) {
  const std::string saved = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  DesktopBackend backend;
  std::string error;
  EXPECT_FALSE(backend.Init(AppConfig{}, &error));
  EXPECT_EQ(error, "no display found; run with --headless");
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace vx
