// The desktop backend: SDL2 window and events, GL context, ImGui frames, the render hook,
// focus pause, fullscreen (F11), the remembered window size, screenshots.
#include "engine/platform/DesktopBackend.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopDeviceServices.h"
#include "engine/core/PlatformEvents.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/render/Fonts.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Renderer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiImGuiRenderer.h"

namespace vx {
namespace {

constexpr const char* kNoDisplay = "no display found; run with --headless";

void BeginImGuiFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  if (io.DeltaTime <= 0) io.DeltaTime = 1e-4f;  // a screenshot's frame may follow at once
  ImGui::NewFrame();
}

// The OpenGL3 backend uploads the font atlas as RGBA (white with alpha: 4 bytes a texel) and
// ImGui keeps both CPU copies. Glyphs need only their alpha: upload that as one channel read
// through a swizzle, and free the CPU copies and the font files (the glyph metrics stay). A
// quarter of the texture memory and none of the copies — tens of MB with the ladder of sizes.
void ShrinkFontAtlas() {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  unsigned char* alpha = nullptr;
  int w = 0, h = 0;
  atlas->GetTexDataAsAlpha8(&alpha, &w, &h);
  const GLuint tex = static_cast<GLuint>(reinterpret_cast<intptr_t>(atlas->TexID));
  if (alpha && tex) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  }
  atlas->ClearTexData();
  // The TTF files, one copy per size of the ladder (~13 MB), served only the build; nothing
  // rebuilds the atlas after this.
  atlas->ClearInputData();
}

}  // namespace

DesktopBackend::DesktopBackend() = default;
DesktopBackend::~DesktopBackend() { Shutdown(); }

bool DesktopBackend::Init(const AppConfig& config, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    Shutdown();
    return false;
  };
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) return fail(kNoDisplay);
  DeviceServices::Set(std::make_unique<DesktopDeviceServices>());  // browser and clipboard need SDL
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  // The remembered size wins over the default, an asked-for size over both; a broken value
  // falls back to the config.
  windowedW_ = config.sizeGiven ? config.width : PlayerPrefs::GetInt("WindowWidth", config.width);
  windowedH_ = config.sizeGiven ? config.height : PlayerPrefs::GetInt("WindowHeight", config.height);
  if (windowedW_ < 320 || windowedH_ < 200) {
    windowedW_ = config.width;
    windowedH_ = config.height;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowedW_,
                             windowedH_, flags);
  if (!window_) return fail(kNoDisplay);
  fullscreen_ = config.fullscreen;
  // --fullscreen wins at start; the stored mode takes over once the player changes it.
  if (config.fullscreen)
    appliedMode_ = std::string(DisplaySettings::ModeName(DisplaySettings::Mode())) + " " +
                   PlayerPrefs::GetString(DisplaySettings::kResolutionKey, "desktop");
  glContext_ = SDL_GL_CreateContext(window_);
  if (!glContext_) return fail(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window_, glContext_);
  renderer_ = std::make_unique<Renderer>();
  std::string renderError;
  if (!renderer_->Init(&renderError)) return fail(renderError);
  ApplyDisplaySettings();  // vsync, the render scale and the window mode

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  imgui_ = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the binary
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
  ImGui::StyleColorsDark();
  std::string fontWarning;
  Fonts::Load(&fontWarning);
  ImGui_ImplSDL2_InitForOpenGL(window_, glContext_);
  ImGui_ImplOpenGL3_Init("#version 330 core");

  // The 3D pass first, then the UI tree over it (both inside the open ImGui frame).
  UiImGuiRenderer::SetFontProvider(&Fonts::Get);
  UiImGuiRenderer::InstallTextMeasure();
  if (Runtime* rt = Runtime::Current())
    renderHook_ = rt->AddHook(FramePhase::Render, [this] {
      // The UI first: a frozen backdrop's snapshot may stand in for the 3D pass.
      UiImGuiRenderer::Draw();
      if (!UiImGuiRenderer::behindFrozen()) renderer_->RenderFrame(Width(), Height());
    });

  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  SDL_StartTextInput();
  lastCounter_ = frameStart_ = workStart_ = lastSwap_ = SDL_GetPerformanceCounter();
  ImGui_ImplOpenGL3_CreateDeviceObjects();  // the font texture, before the first frame locks the atlas
  ShrinkFontAtlas();
  BeginImGuiFrame();
  // The UI lays out for the real window from the first frame, not only after a resize.
  PlatformEvent size;
  size.type = PlatformEventType::WindowResized;
  size.x = static_cast<float>(Width());
  size.y = static_cast<float>(Height());
  PlatformEvents::Publish(size);
  return true;
}

bool DesktopBackend::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    Translate(e);
  }
  return !quit_;
}

void DesktopBackend::Translate(const SDL_Event& e) {
  PlatformEvent out;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      out.type = PlatformEventType::Quit;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen_);
      // While a text field is edited its keys are text, not game input (Q/E would tilt).
      if (e.type == SDL_KEYDOWN && ImGui::GetIO().WantCaptureKeyboard) return;
      out = PlatformEvent::Key(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
      out.repeat = e.key.repeat != 0;
      break;
    case SDL_MOUSEMOTION:
      out = PlatformEvent::Mouse(PlatformEventType::MouseMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_MIDDLE ? 1 : 2);
      out = PlatformEvent::Mouse(e.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::MouseButtonDown
                                                               : PlatformEventType::MouseButtonUp,
                                 static_cast<float>(e.button.x), static_cast<float>(e.button.y), button);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      out = PlatformEvent::Mouse(PlatformEventType::MouseWheel, static_cast<float>(mx), static_cast<float>(my));
      out.wheelX = static_cast<float>(e.wheel.x);
      out.wheelY = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      break;
    }
    case SDL_TEXTINPUT:
      out.type = PlatformEventType::TextInput;
      out.SetText(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      SDL_GameControllerOpen(e.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? PlatformEventType::ControllerButtonDown
                                                    : PlatformEventType::ControllerButtonUp;
      out.SetName(name ? name : "");
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      out.type = PlatformEventType::ControllerAxis;
      out.SetName(name ? name : "");
      out.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          lastCounter_ = SDL_GetPerformanceCounter();  // the pause does not count as frame time
          out.type = PlatformEventType::FocusGained;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          out.type = PlatformEventType::FocusLost;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          if (!fullscreen_) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
          out.type = PlatformEventType::WindowResized;
          out.x = static_cast<float>(Width());
          out.y = static_cast<float>(Height());
          break;
        }
        default:
          return;
      }
      break;
    default:
      return;
  }
  PlatformEvents::Publish(out);
}

float DesktopBackend::FrameDelta() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return focused_ ? static_cast<float>(seconds) : 0.0f;
}

void DesktopBackend::ApplyWindowMode() {
  const WindowMode mode = DisplaySettings::Mode();
  int w = 0, h = 0;
  const bool sized = DisplaySettings::FullscreenSize(&w, &h);
  const std::string key = std::string(DisplaySettings::ModeName(mode)) + " " +
                          (sized ? std::to_string(w) + "x" + std::to_string(h) : "desktop");
  if (key == appliedMode_) return;
  appliedMode_ = key;
  Uint32 flag = 0;
  if (mode == WindowMode::Borderless) {
    flag = SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else if (mode == WindowMode::Fullscreen) {
    flag = SDL_WINDOW_FULLSCREEN;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_DisplayMode want{}, got{};
    if (SDL_GetDesktopDisplayMode(display, &want) != 0) want = {};
    if (sized) {
      want.w = w;
      want.h = h;
    }
    // The closest mode the display has; a size it lacks falls back to the desktop's.
    if (!SDL_GetClosestDisplayMode(display, &want, &got)) {
      Log::Warning("fullscreen size ", w, "x", h, " not offered by the display; using the desktop's");
      SDL_GetDesktopDisplayMode(display, &got);
    }
    if (SDL_SetWindowDisplayMode(window_, &got) != 0) Log::Warning("display mode switch failed: ", SDL_GetError());
  }
  // Leaving exclusive fullscreen first makes a new display mode take effect.
  if (flag == SDL_WINDOW_FULLSCREEN && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) SDL_SetWindowFullscreen(window_, 0);
  const bool wasFullscreen = fullscreen_;
  if (SDL_SetWindowFullscreen(window_, flag) == 0) {
    fullscreen_ = flag != 0;
    // Without a window manager nothing gives the window its size back.
    if (wasFullscreen && !fullscreen_ && windowedW_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
  } else {
    Log::Warning("window mode switch to ", DisplaySettings::ModeName(mode), " failed: ", SDL_GetError());
  }
}

std::vector<std::string> DesktopBackend::FullscreenSizes() const {
  std::vector<std::string> out;
  if (!window_) return out;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  const int n = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < n; ++i) {  // SDL lists them largest first
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w < 320 || m.h < 240) continue;
    const std::string size = std::to_string(m.w) + "x" + std::to_string(m.h);
    if (std::find(out.begin(), out.end(), size) == out.end()) out.push_back(size);  // one per size
  }
  return out;
}

void DesktopBackend::ApplyDisplaySettings() {
  if (!window_) return;
  ApplyWindowMode();
  const bool wantVsync = DisplaySettings::Vsync();
  vsync_ = wantVsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!wantVsync) SDL_GL_SetSwapInterval(0);
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const float refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? static_cast<float>(mode.refresh_rate) : 0;
  pacing_.Reset(refresh, vsync_);
  if (renderer_) {
    renderer_->SetRenderScale(DisplaySettings::RenderScale());
    // Automatic scale aims at 60 fps, or at the display's rate when that is higher.
    renderer_->SetTargetFps(std::max(60.0f, refresh));
  }
}

bool DesktopBackend::displayPaces() const { return vsync_ && pacing_.displayPaces(); }

void DesktopBackend::Present() {
  if (!window_) return;
  const int w = Width(), h = Height();
  ImGui::Render();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  SDL_GL_SwapWindow(window_);
  HoldFramesInFlight();
  presented_ = true;
  const uint64_t now = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // The frame's own work (the swap included: a software rasteriser finishes there) drives the
  // automatic render scale; swap-to-swap intervals without our wait tell whether the display paces.
  if (renderer_ && focused_) renderer_->ReportFrameTime(static_cast<float>(static_cast<double>(now - workStart_) / freq));
  if (!waited_) pacing_.AddSwapInterval(static_cast<float>(static_cast<double>(now - lastSwap_) / freq));
  lastSwap_ = workStart_ = now;
  waited_ = false;
  BeginImGuiFrame();
}

void DesktopBackend::HoldFramesInFlight() {
  // A software rasteriser finishes a frame on its own threads after the swap has returned: left
  // alone, frames queue up behind each other, with their memory and the input's lag growing
  // (more than 2 GB when the loop runs unpaced). One frame may still be drawing while the next
  // is prepared; the one before it must be done.
  if (frameFence_) {
    auto fence = static_cast<GLsync>(frameFence_);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 2'000'000'000);  // 2 s: a lost context must not hang us
    glDeleteSync(fence);
  }
  frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool DesktopBackend::DrawShot(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (shotFbo_ == 0 || shotW_ != width || shotH_ != height) {
    if (shotFbo_ == 0) {
      glGenFramebuffers(1, &shotFbo_);
      glGenRenderbuffers(1, &shotColor_);
      glGenRenderbuffers(1, &shotDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, shotColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, shotDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, shotFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, shotColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, shotDepth_);
    shotW_ = width;
    shotH_ = height;
  }
  // The ImGui frame opened by the last Present is still empty: fill it with the same UI, draw
  // it over the 3D pass into the target, and open a fresh one for the next frame.
  UiImGuiRenderer::Draw();
  if (!UiImGuiRenderer::behindFrozen()) renderer_->RenderFrameTo(shotFbo_, width, height, 1.0f);
  ImGui::Render();
  glBindFramebuffer(GL_FRAMEBUFFER, shotFbo_);
  glViewport(0, 0, width, height);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  BeginImGuiFrame();
  return true;
}

bool DesktopBackend::ReadLastFrame(std::vector<uint8_t>& rgba, int* width, int* height) {
  if (!presented_ || !renderer_) return false;
  if (!DrawShot(Width(), Height())) return false;
  const size_t row = static_cast<size_t>(shotW_) * 4;
  rgba.resize(row * static_cast<size_t>(shotH_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, shotFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, shotW_, shotH_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL rows run bottom-up; images top-down.
  for (int y = 0; y < shotH_ / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row) * y,
                     rgba.begin() + static_cast<std::ptrdiff_t>(row) * (y + 1),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row) * (shotH_ - 1 - y));
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window has no meaningful alpha
  if (width) *width = shotW_;
  if (height) *height = shotH_;
  return true;
}

bool DesktopBackend::Screenshot(const std::filesystem::path& file, std::string* error) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadLastFrame(rgba, &w, &h)) {
    if (error) *error = "no frame has been presented yet";
    return false;
  }
  std::string png;
  if (!EncodePng(rgba.data(), w, h, &png)) {
    if (error) *error = "PNG encoding failed";
    return false;
  }
  return WriteFileAtomic(file, png, error);
}

void DesktopBackend::WaitForNextFrame(int targetFrameRate) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // Unfocused: the game is paused, so there is no reason to spin.
  // A display that paces the swaps holds its own rate; otherwise the target holds.
  // Until the first window of swaps is judged, no wait, so the swaps show what the display does.
  const bool unpaced = pacing_.judged() && !displayPaces();
  const int rate = focused_ ? (unpaced ? targetFrameRate : 0) : 10;
  if (rate > 0) {
    const double target = 1.0 / rate;
    for (;;) {
      const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
      if (elapsed >= target) break;
      const double left = target - elapsed;
      if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
    }
  }
  frameStart_ = workStart_ = SDL_GetPerformanceCounter();
  waited_ = rate > 0;
}

int DesktopBackend::Width() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int DesktopBackend::Height() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void DesktopBackend::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  WindowMode mode = WindowMode::Windowed;
  if (on) mode = DisplaySettings::Mode() == WindowMode::Fullscreen ? WindowMode::Fullscreen : WindowMode::Borderless;
  PlayerPrefs::SetString(DisplaySettings::kWindowModeKey, DisplaySettings::ModeName(mode));
  appliedMode_.clear();  // --fullscreen may have put the window where the stored mode does not say
  ApplyWindowMode();
}

void DesktopBackend::Shutdown() {
  if (renderHook_ != 0) {
    if (Runtime* rt = Runtime::Current()) rt->RemoveHook(renderHook_);
    renderHook_ = 0;
  }
  if (window_ && windowedW_ > 0 && windowedH_ > 0 &&
      (PlayerPrefs::GetInt("WindowWidth", -1) != windowedW_ || PlayerPrefs::GetInt("WindowHeight", -1) != windowedH_)) {
    PlayerPrefs::SetInt("WindowWidth", windowedW_);
    PlayerPrefs::SetInt("WindowHeight", windowedH_);
  }
  if (imgui_) {
    UiImGuiRenderer::ReleasePending();
    ImGui::EndFrame();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    Fonts::Reset();
    imgui_ = false;
  }
  if (glContext_) {
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    frameFence_ = nullptr;
    if (shotFbo_) {
      glDeleteFramebuffers(1, &shotFbo_);
      glDeleteRenderbuffers(1, &shotColor_);
      glDeleteRenderbuffers(1, &shotDepth_);
      shotFbo_ = shotColor_ = shotDepth_ = 0;
    }
    if (renderer_) renderer_->Shutdown();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    glContext_ = nullptr;
  }
  renderer_.reset();
  presented_ = false;
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (SDL_WasInit(0) != 0) {
    DeviceServices::Set(nullptr);  // back to the headless services: SDL goes now
    SDL_Quit();
  }
}

}  // namespace vx
