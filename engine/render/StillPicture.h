// StillPicture: the window cameras' 3D picture kept while nothing in it changes. Each frame the
// renderer describes what it is about to draw — the cameras' matrices, viewport and clear
// colour, the visible renderers with their mesh versions, model matrices and material values,
// the lights, the scene's look settings, the render scale and the target size — as a row of
// words. When the row equals the one of a kept picture, the picture is shown instead of drawn.
// A picture is kept only after the row has stayed the same for kSettleFrames frames, so a
// scene that moves every frame pays for the description and nothing else. Live particles and
// 3D labels are not compared: while any is there, every frame is drawn.
// Only colour is kept: below scale 1 the offscreen 3D target already holds the picture; at
// scale 1 it is copied into one colour texture of the window's size (the renderer draws it
// back), freed after the scene has kept changing for a while (another scene) or when the size
// changes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace vx {

class Camera;
class Mesh;
class MeshRenderer;

class StillPicture {
 public:
  static constexpr int kSettleFrames = 2;    // frames equal to the one before, then the picture is kept
  static constexpr int kReleaseAfter = 120;  // changing frames in a row after which the copy is freed

  enum class Plan {
    Draw,                   // draw the cameras
    DrawAndKeep,            // draw them, then Keep the picture
    Show,                   // show the kept picture (Show), draw nothing
    DrawAndKeepBackground,  // draw what stands still, KeepBackground, then draw the movers
    ShowBackground,         // draw the kept background, the depth of what stands still, then the movers
  };
  // Renderers whose description changed within this many frames are movers: while they move,
  // and only they, the rest of the picture is kept as a background (a bus turning in a still
  // room). Only for an unscaled pass of one window camera.
  static constexpr int kMoverFrames = 8;
  // The least share of the view (from bounding spheres) the still part must cover for that.
  static constexpr float kStillShare = 0.5f;

  StillPicture() = default;
  ~StillPicture();
  StillPicture(const StillPicture&) = delete;
  StillPicture& operator=(const StillPicture&) = delete;

  // Off: every frame draws, and the kept copy is freed.
  void SetEnabled(bool on);
  bool enabled() const { return enabled_; }

  // Before the window cameras of a frame draw into a `width`×`height` framebuffer, the 3D pass
  // at `passWidth`×`passHeight` (smaller when `scaled`: into the offscreen target). `cameras`
  // are the frame's cameras in drawing order (texture cameras are skipped).
  Plan Begin(const std::vector<Camera*>& cameras, int width, int height, int passWidth, int passHeight, bool scaled);
  // After a DrawAndKeep frame drew: keeps the picture. Unscaled, copies the colour of
  // `framebuffer` (its lower-left width×height) into the kept buffer; scaled, the offscreen
  // target holds it already.
  void Keep(uint32_t framebuffer, int width, int height);
  // In a Show frame: true when the kept texture is to be drawn over the window (unscaled);
  // false when the offscreen target holds the picture and is shown as it always is.
  bool Show();
  // The kept colour, a texture of the window's size (0 while none is kept), sampled so.
  uint32_t texture() const { return color_; }
  static constexpr RenderTexture::Sampling kCopySampling = RenderTexture::Sampling::Nearest;
  // After the still part of a DrawAndKeepBackground frame drew into `framebuffer`: keeps it.
  void KeepBackground(uint32_t framebuffer, int width, int height);
  // In a layered frame (DrawAndKeepBackground, ShowBackground): whether a renderer is a mover.
  // Asked in the order of the registry, as the frame was described.
  bool IsMover(const MeshRenderer* renderer);
  // Frees the kept copy and forgets the picture (a context going away, the switch turned off).
  void Release();

  // The draws and triangles of the live frame the kept picture came from.
  int keptDrawCalls() const { return keptDraws_; }
  int keptTriangles() const { return keptTriangles_; }
  void SetKeptStats(int draws, int triangles) {
    keptDraws_ = draws;
    keptTriangles_ = triangles;
  }
  // Bytes of the kept colour buffer (0 when the offscreen target holds the picture or none is kept).
  long long bytes() const;
  // Pictures kept and frames shown from one, since start.
  uint64_t keeps() const { return keeps_; }
  uint64_t shows() const { return shows_; }

 private:
  void Describe(const std::vector<Camera*>& cameras, int width, int height, int passWidth, int passHeight, bool scaled);
  void Put(uint32_t w) {  // a word of the whole picture and, unless wholeOnly_, of its background
    now_.push_back(w);
    if (!wholeOnly_) bgNow_.push_back(w);
  }
  void PutFloat(float f);
  void PutPointer(const void* p);
  void PutMatrix(const Mat4& m);
  void FreeCopy();
  bool MakeCopy(uint32_t framebuffer, int width, int height);  // copies the framebuffer's colour
  // Puts a renderer's words; true when it is a mover.
  bool PutRenderer(const MeshRenderer* mr, const Mesh* mesh, const Mat4& model);

  bool enabled_ = true;
  // This frame's words, the last frame's, and those of the kept picture.
  std::vector<uint32_t> now_, last_, kept_;
  // The same without the movers' words (their pointers stand in for them): the background's.
  std::vector<uint32_t> bgNow_, bgLast_, bgKept_;
  bool haveLast_ = false, haveKept_ = false, haveBgKept_ = false;
  bool wholeOnly_ = false;  // a renderer's words are being put: the background takes them later
  // Each described renderer's words as a hash and the frame it last changed in, in the order
  // of the last description.
  struct Track {
    const MeshRenderer* renderer;
    uint64_t hash;
    uint64_t changedAt;
  };
  std::vector<Track> tracks_, tracksNow_;
  size_t moverCursor_ = 0;
  int movers_ = 0, windowCameras_ = 0;
  float moverShare_ = 0, stillShare_ = 0;
  uint64_t frame_ = 0;
  int bgStillFrames_ = 0;
  bool keptInTarget_ = false;  // the kept picture lives in the offscreen target
  bool restless_ = false;      // this frame holds something that is never compared
  bool uncleared_ = false;     // no window camera clears: the window is left black
  bool frameScaled_ = false;   // this frame's pass draws into the offscreen target
  int stillFrames_ = 0, changingFrames_ = 0;
  int keptDraws_ = 0, keptTriangles_ = 0;
  // The colour copy: a texture behind its own framebuffer.
  uint32_t fbo_ = 0, color_ = 0, generation_ = 0;
  int copyWidth_ = 0, copyHeight_ = 0;
  uint64_t keeps_ = 0, shows_ = 0;
};

}  // namespace vx
