// UiImGuiRenderer: one walk per frame in draw order; the background draw list keeps the UI
// above the 3D picture and below ImGui windows (the text boxes of active input fields).
#include "engine/ui/UiImGuiRenderer.h"

#include <imgui.h>

#include <cstdio>
#include <imgui_impl_opengl3.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CachedLayer.h"
#include "engine/ui/FrozenBackdrop.h"
#include "engine/ui/Arc.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TriangleCoverage.h"
#include "engine/ui/UiKind.h"
#include "engine/ui/UiSystem.h"

namespace vx {
namespace {

// Draws the UI canvases into ImGui's background list by walking the object tree, parents before
// children, and multiplying alpha on the way down. Two shortcuts avoid repeating that walk's
// triangles: a cached layer is kept as a texture of its subtree, and a frozen backdrop as a
// snapshot of what lies behind a window. Both write what their drawing reads into a DrawnState and
// draw anew when it changed. Flags in file variables, reset by Draw or around a nested walk, tell
// DrawNode when to capture and when to ignore layers.
UiImGuiRenderer::FontProvider& Provider() {
  static UiImGuiRenderer::FontProvider fn;
  return fn;
}

// The provider may be missing or may return null for a size; both cases end at ImGui's current
// font.
ImFont* FontFor(bool bold, float px) {
  if (Provider())
    if (ImFont* f = Provider()(bold, px)) return f;
  return ImGui::GetFont();
}

// The colour's own alpha is multiplied by the inherited one, so 0.5 under a group of 0.5 comes out
// as 0.25.
ImU32 Col(Color c, float alpha) { return c.WithAlpha(c.a * alpha).ToABGR8(); }
ImVec2 Min(const Rect& r) { return {r.x, r.y}; }
ImVec2 Max(const Rect& r) { return {r.xMax(), r.yMax()}; }

const Color kFocus = Color::RGBA8(120, 200, 255);

// Layout works in canvas units, so it gets canvasRect, and its positions and sizes are multiplied
// by scale afterwards: size 32 at scale 2 is drawn at 64 pixels. The object must have a
// RectTransform; DrawNode gets here only after finding one.
void DrawText(ImDrawList* dl, const Text& t, const Rect& px, float scale, float alpha) {
  Rect cr = RectTransform::Of(t.gameObject())->canvasRect();
  const TextLayoutResult& layout = t.Layout(cr.width, cr.height);
  for (const auto& run : layout.runs) {
    float size = run.style.size * scale;
    ImVec2 pos{px.x + run.position.x * scale, px.y + run.position.y * scale};
    dl->AddText(FontFor(run.style.bold, size), size, pos, Col(run.style.color, alpha), run.text.c_str(),
                run.text.c_str() + run.text.size());
  }
}

void DrawInputField(ImDrawList* dl, InputField& f, const Rect& px, float scale, float alpha) {
  float r = 8 * scale;
  dl->AddRectFilled(Min(px), Max(px), Col(f.backgroundColor, alpha), r);
  dl->AddRect(Min(px), Max(px), Col(f.isFocused() ? kFocus : Color::RGBA8(255, 255, 255, 50), alpha), r, 0,
              1.5f * scale);
  float size = f.fontSize * scale;
  if (f.isFocused()) {
    // An undecorated ImGui window exactly over the field hosts the text box.
    ImGui::SetNextWindowPos({px.x, px.y});
    ImGui::SetNextWindowSize({px.width, px.height});
    // The vertical padding centres one line of text: a field 60 pixels high with size 32 gets 14
    // above and below.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {8 * scale, (px.height - size) / 2});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, 0);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, 0);
    char id[32];
    // The index in the id gives fields their own ImGui windows, so two of them do not share text
    // box state.
    std::snprintf(id, sizeof id, "##vxfield%u", f.id().index);
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushFont(FontFor(false, size));
    ImGui::SetNextItemWidth(-1);
    // Focus is requested only in the frame the window appears; asking again each frame would keep
    // pulling the keyboard back to this box.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    std::string text = f.text();
    // Enter ends the editing, but the edited copy is still written back below, so the last
    // characters typed in that frame are kept.
    if (ImGui::InputText("##text", &text, ImGuiInputTextFlags_EnterReturnsTrue)) f.DeactivateInputField();
    // Written only on a difference, so an idle text box does not call SetText each frame.
    if (text != f.text()) f.SetText(text);
    // Covers leaving the box by other means than Enter, such as a click elsewhere; the focus test
    // skips a field that has already been deactivated.
    if (ImGui::IsItemDeactivated() && f.isFocused()) f.DeactivateInputField();
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar();
    return;
  }
  bool empty = f.text().empty();
  // An empty field shows its placeholder in the text colour at 45% of its alpha.
  const std::string& shown = empty ? f.placeholder : f.text();
  Color c = empty ? f.textColor.WithAlpha(f.textColor.a * 0.45f) : f.textColor;
  dl->AddText(FontFor(false, size), size, {px.x + 8 * scale, px.y + (px.height - size) / 2}, Col(c, alpha),
              shown.c_str(), shown.c_str() + shown.size());
}

void DrawSlider(ImDrawList* dl, const Slider& s, const Rect& px, float scale, float alpha) {
  Color tint = s.CurrentTint();
  bool horizontal = s.direction == Slider::Direction::LeftToRight || s.direction == Slider::Direction::RightToLeft;
  float t = s.normalizedValue();
  // From here t counts from the left or the bottom edge, so the reversed directions are mirrored:
  // a normalized 0.25 in a right-to-left slider puts the knob at 0.75 of the width.
  if (s.direction == Slider::Direction::RightToLeft || s.direction == Slider::Direction::TopToBottom) t = 1 - t;
  float thick = (horizontal ? px.height : px.width) * 0.35f;
  Rect track = horizontal ? Rect{px.x, px.y + (px.height - thick) / 2, px.width, thick}
                          : Rect{px.x + (px.width - thick) / 2, px.y, thick, px.height};
  dl->AddRectFilled(Min(track), Max(track), Col(s.trackColor * tint, alpha), thick / 2);
  Rect fill = horizontal ? Rect{track.x, track.y, track.width * t, thick}
                         : Rect{track.x, track.yMax() - track.height * t, thick, track.height * t};
  dl->AddRectFilled(Min(fill), Max(fill), Col(s.fillColor * tint, alpha), thick / 2);
  // Pixel y grows downward, so a vertical knob is measured up from the track's lower edge: t = 0
  // is yMax, t = 1 the top.
  ImVec2 knob = horizontal ? ImVec2{track.x + track.width * t, px.y + px.height / 2}
                           : ImVec2{px.x + px.width / 2, track.yMax() - track.height * t};
  float kr = (horizontal ? px.height : px.width) * 0.45f;
  dl->AddCircleFilled(knob, kr, Col(Color::White() * tint, alpha));
  dl->AddCircle(knob, kr, Col(Color::RGBA8(0, 0, 0, 60), alpha), 0, 1.0f * scale);
}

void DrawScrollbar(ImDrawList* dl, const Scrollbar& b, const Rect& px, float alpha) {
  float r = std::min(px.width, px.height) / 2;
  dl->AddRectFilled(Min(px), Max(px), Col(b.trackColor, alpha), r);
  // The handle in y-up terms, flipped into pixels.
  Rect up{0, 0, px.width, px.height};
  Rect h = b.HandleRect(up);
  // A handle from 10 to 30 in a bar 100 high has its upper edge at 30 in y-up terms, so it starts
  // 100 - 30 = 70 pixels below the bar's top.
  Rect hp{px.x + h.x, px.y + (px.height - h.yMax()), h.width, h.height};
  dl->AddRectFilled(Min(hp), Max(hp), Col(b.handleColor * b.CurrentTint(), alpha), r);
}

void DrawToggleBox(ImDrawList* dl, const Toggle& t, const Rect& px, float scale, float alpha) {
  // The box takes 80% of the height but at most 48 canvas units, so a tall toggle does not get a
  // huge box.
  float side = std::min(px.height * 0.8f, 48 * scale);
  Rect box{px.x, px.y + (px.height - side) / 2, side, side};
  Color tint = t.CurrentTint();
  dl->AddRectFilled(Min(box), Max(box), Col(Color::RGBA8(24, 30, 42) * tint, alpha), 6 * scale);
  dl->AddRect(Min(box), Max(box), Col(Color::RGBA8(255, 255, 255, 90), alpha), 6 * scale, 0, 1.5f * scale);
  // Only the tick depends on the value; its three corner points are fractions of the box side and
  // scale with it.
  if (!t.isOn()) return;
  ImVec2 a{box.x + side * 0.22f, box.y + side * 0.52f}, b{box.x + side * 0.42f, box.y + side * 0.72f},
      c{box.x + side * 0.78f, box.y + side * 0.30f};
  ImU32 col = Col(Color::RGBA8(110, 220, 140) * tint, alpha);
  dl->AddLine(a, b, col, 3 * scale);
  dl->AddLine(b, c, col, 3 * scale);
}

// Draws one component by its kind tag (no RTTI in the per-frame walk).
void DrawComponent(ImDrawList* dl, Component* c, UiKind kind, const Rect& px, Color tint, float scale, float alpha) {
  switch (kind) {
    case UiKind::Image: {
      auto* img = static_cast<Image*>(c);
      float r = img->cornerRadius * scale;
      ImU32 col = Col(img->color * tint, alpha);
      if (img->texture)
        dl->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(img->texture)), Min(px), Max(px),
                            {0, 0}, {1, 1}, col, r);
      else
        dl->AddRectFilled(Min(px), Max(px), col, r);
      if (img->outlineWidth > 0)
        dl->AddRect(Min(px), Max(px), Col(img->outlineColor, alpha), r, 0, img->outlineWidth * scale);
      break;
    }
    case UiKind::RawImage: {
      auto* raw = static_cast<RawImage*>(c);
      // Flipping swaps only the v coordinates, which turns the picture upside down without
      // mirroring it sideways.
      ImVec2 uv0{raw->uvMin.x, raw->flipY ? raw->uvMax.y : raw->uvMin.y};
      ImVec2 uv1{raw->uvMax.x, raw->flipY ? raw->uvMin.y : raw->uvMax.y};
      if (raw->texture)
        dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(raw->texture)), Min(px), Max(px), uv0, uv1,
                     Col(raw->color, alpha));
      break;
    }
    case UiKind::Text:
      DrawText(dl, *static_cast<Text*>(c), px, scale, alpha);
      break;
    case UiKind::Arc: {
      auto* arc = static_cast<Arc*>(c);
      float th = arc->thickness * scale;
      static std::vector<Vec2> pts;  // scratch: a steady frame reuses its capacity
      if (arc->backgroundColor.a > 0) {
        // The line is centred on its path, so the radius gives up half the thickness: a 100 pixel
        // square with a 10 pixel line uses radius 45 and its outer edge ends at 50.
        Arc::PointsInto(px.center(), std::min(px.width, px.height) / 2 - th / 2, 0, 360, arc->segmentsPerCircle, pts);
        dl->AddPolyline(reinterpret_cast<const ImVec2*>(pts.data()), static_cast<int>(pts.size()),
                        Col(arc->backgroundColor, alpha), ImDrawFlags_Closed, th);
      }
      arc->PointsInto(px, th, pts);
      // A sweep too small to give two points has no line to draw.
      if (pts.size() >= 2)
        dl->AddPolyline(reinterpret_cast<const ImVec2*>(pts.data()), static_cast<int>(pts.size()), Col(arc->color, alpha),
                        0, th);
      break;
    }
    case UiKind::Slider:
      DrawSlider(dl, *static_cast<Slider*>(c), px, scale, alpha);
      break;
    case UiKind::Scrollbar:
      DrawScrollbar(dl, *static_cast<Scrollbar*>(c), px, alpha);
      break;
    case UiKind::Toggle:
      if (static_cast<Toggle*>(c)->drawBox) DrawToggleBox(dl, *static_cast<Toggle*>(c), px, scale, alpha);
      break;
    case UiKind::InputField:
      DrawInputField(dl, *static_cast<InputField*>(c), px, scale, alpha);
      break;
    default:
      break;
  }
}

// When false, DrawNode walks layers like ordinary objects and Draw does not look for a backdrop.
bool g_caching = true;
const ImDrawList* g_lastList = nullptr;   // the list the last frame's UI was drawn into
bool g_inLayer = false;                    // drawing a layer's texture: nested layers draw live
FrozenBackdrop* g_captureAt = nullptr;     // this frame's backdrop to snapshot
bool g_behindFrozen = false;               // this frame shows a snapshot instead of the 3D pass

void DrawCachedLayer(ImDrawList* dl, CachedLayer& layer, GameObject* go, float parentAlpha, float scale);
void AddCapture(ImDrawList* dl, FrozenBackdrop& backdrop);

// Draws a node's own components, then its children in order, so later siblings cover earlier ones.
// parentAlpha is the product of the groups above and does not include this node's own group. With
// ownGraphics false only the children are drawn, for a window whose own graphics are already in
// the snapshot.
void DrawNode(ImDrawList* dl, GameObject* go, float parentAlpha, float scale, bool ownGraphics = true) {
  if (!go->activeSelf()) return;
  // One pass over the components finds what the walk needs, by tag.
  RectTransform* rt = nullptr;
  CanvasGroup* group = nullptr;
  Selectable* sel = nullptr;
  CachedLayer* layer = nullptr;
  FrozenBackdrop* backdrop = nullptr;
  bool isCanvas = false;
  for (const auto& comp : go->components()) {
    const auto kind = static_cast<UiKind>(comp->kindTag());
    if (kind == UiKind::RectTransform && !rt) rt = static_cast<RectTransform*>(comp.get());
    else if (kind == UiKind::CanvasGroup && !group) group = static_cast<CanvasGroup*>(comp.get());
    else if (kind == UiKind::Canvas) isCanvas = true;
    else if (kind == UiKind::CachedLayer && comp->enabled()) layer = static_cast<CachedLayer*>(comp.get());
    else if (kind == UiKind::FrozenBackdrop) backdrop = static_cast<FrozenBackdrop*>(comp.get());
    else if (IsSelectable(kind) && !sel) sel = static_cast<Selectable*>(comp.get());
  }
  // Tested before this node's group changes alpha, because the layer calls DrawNode again for the
  // same node with parentAlpha. g_inLayer makes this test fail on that second visit, which ends
  // the recursion and applies the group's alpha once.
  if (layer && g_caching && !g_inLayer) {
    DrawCachedLayer(dl, *layer, go, parentAlpha, scale);
    return;
  }
  float alpha = parentAlpha;
  if (group && group->enabled()) alpha *= group->alpha;
  // A practically invisible node ends its whole subtree here, including a snapshot it might have
  // asked for.
  if (alpha <= 0.001f) return;
  // An object with a Canvas draws no graphics of its own, only its children.
  if (rt && !isCanvas && ownGraphics) {
    Rect px = rt->screenRect();
    Color tint = sel ? sel->CurrentTint() : Color::White();
    for (const auto& comp : go->components()) {
      const auto kind = static_cast<UiKind>(comp->kindTag());
      // Relies on the order of UiKind: kinds numbered before Image are taken as having nothing to
      // draw. A new drawable kind must come after it.
      if (kind < UiKind::Image || !comp->enabled()) continue;
      DrawComponent(dl, comp.get(), kind, px, tint, scale, alpha);
    }
    // The ring lies 3 pixels outside the rectangle and follows the components, so the node's own
    // graphics do not cover it.
    if (sel && UiSystem::focused() == sel && UiSystem::focusVisible())
      dl->AddRect({px.x - 3, px.y - 3}, {px.xMax() + 3, px.yMax() + 3}, Col(kFocus, alpha), 8 * scale, 0,
                  2.5f * scale);
  }
  // The snapshot of a frozen backdrop holds everything up to here: the root's own graphics too.
  if (backdrop && backdrop == g_captureAt) AddCapture(dl, *backdrop);
  RectTransform* clip = ScrollRect::ClipRectFor(go);
  if (clip) {
    Rect c = clip->screenRect();
    // The last argument intersects with the clip already in force, so a scroll view inside another
    // cannot draw outside the outer one. Only children are clipped, as the node's own graphics
    // were drawn above.
    dl->PushClipRect(Min(c), Max(c), true);
  }
  for (size_t i = 0; i < go->childCount(); ++i) DrawNode(dl, go->child(i), alpha, scale);
  if (clip) dl->PopClipRect();
}


// ---- what a subtree's drawing reads ------------------------------------------------------------

void PutColor(DrawnState& c, Color col) {
  c.PutFloat(col.r);
  c.PutFloat(col.g);
  c.PutFloat(col.b);
  c.PutFloat(col.a);
}
void PutVec(DrawnState& c, Vec2 v) {
  c.PutFloat(v.x);
  c.PutFloat(v.y);
}

// One node's components; false if it holds what only a live walk can draw (a text field hosts
// an ImGui window).
bool PutComponents(DrawnState& c, const GameObject* go) {
  // The count goes first so that adding or removing a component changes the record even if the
  // kind contributes no fields.
  c.Put(static_cast<uint32_t>(go->components().size()));
  for (const auto& comp : go->components()) {
    const auto kind = static_cast<UiKind>(comp->kindTag());
    // The kind fits in the low eight bits, which leaves bit 8 free to mark a disabled component.
    c.Put(static_cast<uint32_t>(kind) | (comp->enabled() ? 0x100u : 0u));
    switch (kind) {
      case UiKind::RectTransform: {
        auto* rt = static_cast<const RectTransform*>(comp.get());
        PutVec(c, rt->anchorMin);
        PutVec(c, rt->anchorMax);
        PutVec(c, rt->pivot);
        PutVec(c, rt->anchoredPosition);
        PutVec(c, rt->sizeDelta);
        // The local scale lives in the Transform, not in the RectTransform, so it is added here.
        const Vec3 sc = go->transform()->localScale();
        c.PutFloat(sc.x);
        c.PutFloat(sc.y);
        break;
      }
      case UiKind::CanvasGroup: c.PutFloat(static_cast<const CanvasGroup*>(comp.get())->alpha); break;
      case UiKind::ScrollRect: {
        auto* sr = static_cast<const ScrollRect*>(comp.get());
        c.Put(sr->clipContent);
        c.PutPointer(sr->viewport.Get());
        break;
      }
      case UiKind::Image: {
        auto* img = static_cast<const Image*>(comp.get());
        PutColor(c, img->color);
        c.Put(img->texture);
        c.PutFloat(img->cornerRadius);
        c.PutFloat(img->outlineWidth);
        PutColor(c, img->outlineColor);
        break;
      }
      case UiKind::RawImage: {
        auto* raw = static_cast<const RawImage*>(comp.get());
        PutColor(c, raw->color);
        c.Put(raw->texture);
        PutVec(c, raw->uvMin);
        PutVec(c, raw->uvMax);
        c.Put(raw->flipY);
        break;
      }
      case UiKind::Text: {
        auto* t = static_cast<const Text*>(comp.get());
        PutColor(c, t->color);
        c.PutString(t->text);
        c.PutFloat(t->fontSize);
        c.PutFloat(t->lineSpacing);
        // The flags sit above the alignment's low bits, so one word holds them together: bold and
        // wrapped adds 0x300 to the alignment.
        c.Put(static_cast<uint32_t>(t->alignment) | (t->bold ? 0x100u : 0) | (t->wrap ? 0x200u : 0) |
              (t->richText ? 0x400u : 0));
        break;
      }
      case UiKind::Arc: {
        auto* a = static_cast<const Arc*>(comp.get());
        PutColor(c, a->color);
        PutColor(c, a->backgroundColor);
        c.PutFloat(a->startAngle);
        c.PutFloat(a->sweep);
        c.PutFloat(a->thickness);
        c.Put(static_cast<uint32_t>(a->segmentsPerCircle));
        break;
      }
      case UiKind::InputField: return false;
      default: break;
    }
    if (IsSelectable(kind)) {
      auto* sel = static_cast<const Selectable*>(comp.get());
      // The tint itself is recorded, so whatever alters it also alters the record.
      PutColor(c, sel->CurrentTint());
      c.Put(UiSystem::focused() == sel && UiSystem::focusVisible());
      if (kind == UiKind::Slider) {
        auto* sl = static_cast<const Slider*>(comp.get());
        c.PutFloat(sl->normalizedValue());
        c.Put(static_cast<uint32_t>(sl->direction));
        PutColor(c, sl->trackColor);
        PutColor(c, sl->fillColor);
      } else if (kind == UiKind::Scrollbar) {
        auto* sb = static_cast<const Scrollbar*>(comp.get());
        c.PutFloat(sb->value());
        c.PutFloat(sb->size());
        c.Put(sb->vertical);
        PutColor(c, sb->trackColor);
        PutColor(c, sb->handleColor);
      } else if (kind == UiKind::Toggle) {
        auto* tg = static_cast<const Toggle*>(comp.get());
        // Bit 0 is the value and bit 1 the box: on with a box gives 3, off with a box gives 2.
        c.Put(tg->isOn() | (tg->drawBox ? 2u : 0u));
      }
    }
  }
  return true;
}

// The subtree in drawing order. With `stop`: ends at that node (its own components included,
// its children not) and sets *reached.
bool PutSubtree(DrawnState& c, const GameObject* go, const GameObject* stop = nullptr, bool* reached = nullptr) {
  // The active flag is recorded even for an inactive node, so hiding or showing it counts as a
  // change. What lies below an inactive node is left out, as it is not drawn, and a stop node in
  // there is not reached.
  c.Put(go->activeSelf());
  if (!go->activeSelf()) return true;
  if (!PutComponents(c, go)) return false;
  if (go == stop) {
    *reached = true;
    return true;
  }
  c.Put(static_cast<uint32_t>(go->childCount()));
  for (size_t i = 0; i < go->childCount(); ++i) {
    // False means the subtree cannot be cached and passes straight up. Reaching the stop node also
    // unwinds the levels above, so nothing drawn after it enters the record.
    if (!PutSubtree(c, go->child(i), stop, reached)) return false;
    if (reached && *reached) return true;
  }
  return true;
}

// What lies around any cached drawing: the window, the UI scale, the fonts.
void PutSurroundings(DrawnState& c, float scale) {
  PutVec(c, Canvas::screenSize());
  c.PutFloat(scale);
  const ImGuiIO& io = ImGui::GetIO();
  PutVec(c, {io.DisplayFramebufferScale.x, io.DisplayFramebufferScale.y});
  const uint64_t gen = TextLayout::MeasureGeneration();
  // Put is given 32 bits here, so the 64-bit generation goes in as two halves. It grows when a new
  // measure is installed, which can move text although no label changed.
  c.Put(static_cast<uint32_t>(gen));
  c.Put(static_cast<uint32_t>(gen >> 32));
  // Text triangles refer to places in the font atlas, so a new atlas texture must count as a
  // change.
  c.PutPointer(io.Fonts->TexID);
}

ImTextureID TexOf(const RenderTexture& t) { return reinterpret_cast<ImTextureID>(t.imTextureId()); }

// A layer's texture already holds colours multiplied by their alpha. Ordinary blending would
// multiply again: white at alpha 0.5 is stored as 0.5 and would add only 0.25.
void PremultipliedBlend(const ImDrawList*, const ImDrawCmd*) { RenderTexture::BlendPremultiplied(); }
void NoBlend(const ImDrawList*, const ImDrawCmd*) { RenderTexture::BlendOff(); }

// ---- cached layers -------------------------------------------------------------------------------

// A layer's texture: the subtree's triangles, drawn into a target of their own extent.
struct LayerPixels {
  explicit LayerPixels(const ImDrawListSharedData* data) : list(data), target(1, 1, RenderTexture::Depth::Without) {}
  ImDrawList list;
  RenderTexture target;
  float x = 0, y = 0, w = 0, h = 0;  // the extent, in window pixels
};

// Collects the subtree's triangles in the layer's own list, finds the rectangle they cover and
// renders them into a texture of that size. An extent of zero afterwards means there is nothing to
// show.
void RedrawLayer(LayerPixels& p, ImDrawList* dl, GameObject* go, float parentAlpha, float scale) {
  ImDrawList& l = p.list;
  l._ResetForNewFrame();
  // Flags and fringe width come from the target list, so the edges are smoothed as in a live
  // drawing.
  l.Flags = dl->Flags;
  l._FringeScale = dl->_FringeScale;
  const ImVec4 clip = dl->_CmdHeader.ClipRect;
  // The list starts with the clip and texture in force at the layer's place; DrawCachedLayer
  // records that clip, so a change of it leads back here.
  l.PushClipRect({clip.x, clip.y}, {clip.z, clip.w}, false);
  l.PushTextureID(dl->_CmdHeader.TextureId);
  // Without this flag DrawNode would hand the same node back to DrawCachedLayer.
  g_inLayer = true;
  DrawNode(&l, go, parentAlpha, scale);
  g_inLayer = false;
  l.PopTextureID();
  l.PopClipRect();
  // The extent: every vertex drawn, within the clip, on whole pixels.
  const ImGuiIO& io = ImGui::GetIO();
  // Starts inside out, so a list without vertices fails the size test below.
  float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
  for (const ImDrawVert& v : l.VtxBuffer) {
    x0 = std::min(x0, v.pos.x);
    y0 = std::min(y0, v.pos.y);
    x1 = std::max(x1, v.pos.x);
    y1 = std::max(y1, v.pos.y);
  }
  // Rounds outward to keep partly covered pixels: vertices from 10.3 to 50.2 give 10 to 51, a
  // width of 41.
  x0 = std::max({std::floor(x0), std::floor(clip.x), 0.0f});
  y0 = std::max({std::floor(y0), std::floor(clip.y), 0.0f});
  x1 = std::min({std::ceil(x1), std::ceil(clip.z), io.DisplaySize.x});
  y1 = std::min({std::ceil(y1), std::ceil(clip.w), io.DisplaySize.y});
  // Cleared before the early return, so a layer that has become empty does not show its previous
  // picture.
  p.w = p.h = 0;
  if (x1 <= x0 || y1 <= y0) return;
  p.x = x0;
  p.y = y0;
  p.w = x1 - x0;
  p.h = y1 - y0;
  const ImVec2 fbScale = io.DisplayFramebufferScale;
  // The extent is in window pixels and the texture in framebuffer pixels: a width of 41 at a
  // framebuffer scale of 2 needs 82.
  p.target.Resize(static_cast<int>(std::lround(p.w * fbScale.x)), static_cast<int>(std::lround(p.h * fbScale.y)));
  uint32_t previous = 0;
  if (!p.target.BeginDraw(&previous)) {
    // Without a usable target the extent is zero, and DrawCachedLayer then skips the image.
    p.w = p.h = 0;
    return;
  }
  ImDrawList* lists[1] = {&l};
  ImDrawData data;
  data.Valid = true;
  data.CmdLists = lists;
  data.CmdListsCount = 1;
  data.TotalVtxCount = l.VtxBuffer.Size;
  data.TotalIdxCount = l.IdxBuffer.Size;
  // The vertices keep their window coordinates; this origin makes the point (x, y) land on the
  // texture's corner.
  data.DisplayPos = {p.x, p.y};
  data.DisplaySize = {p.w, p.h};
  data.FramebufferScale = fbScale;
  ImGui_ImplOpenGL3_RenderDrawData(&data);
  RenderTexture::EndDraw(previous);
}

// Records what the layer's drawing reads, redraws its texture if that changed, then places the
// texture as a single image. A subtree that cannot be cached is walked live instead.
void DrawCachedLayer(ImDrawList* dl, CachedLayer& layer, GameObject* go, float parentAlpha, float scale) {
  DrawnState& st = layer.state;
  st.Begin();
  PutSurroundings(st, scale);
  // Alpha and clip come from above the layer, so PutSubtree would not see them change.
  st.PutFloat(parentAlpha);
  const ImVec4 clip = dl->_CmdHeader.ClipRect;
  PutVec(st, {clip.x, clip.y});
  PutVec(st, {clip.z, clip.w});
  if (const RectTransform* rt = RectTransform::Of(go)) {
    // A moved ancestor shifts the layer while its own anchors stay the same; the screen rectangle
    // catches that.
    const Rect r = rt->screenRect();
    PutVec(st, {r.x, r.y});
    PutVec(st, {r.width, r.height});
  }
  const bool cacheable = PutSubtree(st, go);
  const bool changed = st.End();
  if (!cacheable) {  // drawn live
    layer.Invalidate();
    // Keeps DrawNode from coming back here for the same node, which would not end.
    g_inLayer = true;
    DrawNode(dl, go, parentAlpha, scale);
    g_inLayer = false;
    return;
  }
  // A texture and its draw list belong to one ImGui context: a new context starts over.
  const ImDrawListSharedData* shared = ImGui::GetDrawListSharedData();
  bool fresh = false;
  if (!layer.pixels || static_cast<LayerPixels*>(layer.pixels.get())->list._Data != shared) {
    layer.pixels = std::make_shared<LayerPixels>(shared);
    fresh = true;
  }
  auto& p = *static_cast<LayerPixels*>(layer.pixels.get());
  // Redraws on a changed record, on newly made pixels, or when the target has no texture to show.
  if (changed || fresh || p.target.textureId() == 0) {
    RedrawLayer(p, dl, go, parentAlpha, scale);
    layer.CountRedraw();
  } else {
    layer.CountReuse();
  }
  if (p.w <= 0 || p.h <= 0 || p.target.textureId() == 0) return;
  dl->AddCallback(&PremultipliedBlend, nullptr);
  // The v coordinates run from 1 to 0 because OpenGL textures have their first row at the bottom.
  dl->AddImage(TexOf(p.target), {p.x, p.y}, {p.x + p.w, p.y + p.h}, {0, 1}, {1, 0});
  // Without the reset, what is drawn after the layer would keep the premultiplied blending.
  dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

// ---- frozen backdrops ----------------------------------------------------------------------------

struct BackdropPixels {
  RenderTexture target{1, 1, RenderTexture::Depth::Without};
  bool captured = false;  // set when the snapshot was really copied (at present)
};
// The snapshot asked for this frame, kept alive until the frame is presented: the window may be
// destroyed at the end of the frame, before the copy runs.
std::shared_ptr<void> g_pendingCapture;

BackdropPixels& PixelsOf(FrozenBackdrop& b) {
  // The pixels are made on first use and again after DrawFrozen has dropped them for a moving
  // background.
  if (!b.pixels) b.pixels = std::make_shared<BackdropPixels>();
  return *static_cast<BackdropPixels*>(b.pixels.get());
}

// Runs while the frame is presented: the bound framebuffer holds everything behind the window.
void CaptureNow(const ImDrawList*, const ImDrawCmd* cmd) {
  auto* px = static_cast<BackdropPixels*>(cmd->UserCallbackData);
  // A failed copy leaves captured false, so DrawFrozen asks for another instead of showing an
  // empty texture.
  px->captured = px->target.CaptureBound();
}

// Puts the copy into the draw list as a callback. Its place there decides the content: what was
// added earlier is in the snapshot, and the window's children, added later, are not.
void AddCapture(ImDrawList* dl, FrozenBackdrop& backdrop) {
  BackdropPixels& px = PixelsOf(backdrop);
  // The old picture stops counting at once; only a copy that really ran sets this again.
  px.captured = false;
  // The callback holds a bare pointer, so this second owner keeps the pixels alive if the backdrop
  // goes first.
  g_pendingCapture = backdrop.pixels;
  backdrop.CountCapture();
  dl->AddCallback(&CaptureNow, &px);
  dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

// The active backdrop drawn last, if any is active.
FrozenBackdrop* ActiveBackdrop() {
  // Walks the list backward, so the last active entry wins when several windows are open.
  for (auto it = FrozenBackdrop::All().rbegin(); it != FrozenBackdrop::All().rend(); ++it)
    if ((*it)->enabled() && (*it)->gameObject() && (*it)->gameObject()->activeInHierarchy()) return *it;
  return nullptr;
}

// Draws the backdrop's snapshot and the window over it; false when the frame must be drawn for
// real (and then snapshots it on the way).
bool DrawFrozen(ImDrawList* dl, FrozenBackdrop& b, const std::vector<Canvas*>& canvases, float scale) {
  GameObject* root = b.gameObject();
  // The window's place in the tree: its alpha, and no clipping scroll view around it.
  float alpha = 1;
  bool onCanvas = false;
  for (GameObject* up = root->parent(); up; up = up->parent()) {
    if (const auto* g = up->GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    // The snapshot is drawn without a scroll view's clip, so a window inside one takes the
    // ordinary path.
    if (ScrollRect::ClipRectFor(up)) return false;
    // The topmost ancestor must belong to one of the canvases drawn this frame; otherwise the walk
    // would not meet the window.
    if (!up->parent())
      for (Canvas* c : canvases) onCanvas = onCanvas || c->gameObject() == up;
  }
  // A window that is itself a canvas has no parent to check and is accepted by its own component.
  if (!onCanvas && !root->GetComponent<Canvas>()) return false;
  DrawnState& st = b.state;
  st.Begin();
  PutSurroundings(st, scale);
  bool reached = false, cacheable = true;
  for (Canvas* c : canvases) {
    // Canvases are recorded in drawing order up to the window itself. What comes after it is drawn
    // live over the snapshot, so changes there need no new copy.
    cacheable = PutSubtree(st, c->gameObject(), root, &reached);
    if (!cacheable || reached) break;
  }
  const bool changed = st.End();
  // Either something behind needs a live walk, such as a text field, or the window was not met
  // because it or an ancestor is inactive in that walk.
  if (!cacheable || !reached) {
    b.Invalidate();
    return false;
  }
  if (!b.IsStill()) {
    // Moving behind: drawn for real, and no snapshot taken nor kept (a window-sized copy a
    // frame for nothing); the first still frame takes one.
    b.Invalidate();
    b.pixels.reset();
    return false;
  }
  BackdropPixels& px = PixelsOf(b);
  const ImGuiIO& io = ImGui::GetIO();
  // The snapshot must match the framebuffer exactly: a 1280 by 720 window at scale 2 needs 2560 by
  // 1440.
  const bool sized = px.target.width() == static_cast<int>(std::lround(io.DisplaySize.x * io.DisplayFramebufferScale.x)) &&
                     px.target.height() == static_cast<int>(std::lround(io.DisplaySize.y * io.DisplayFramebufferScale.y));
  if (changed || !px.captured || !sized || px.target.textureId() == 0) {
    // Only marks the backdrop. Returning false sends Draw into the ordinary walk, where DrawNode
    // adds the copy on meeting this window.
    g_captureAt = &b;
    return false;
  }
  b.CountReuse();
  // The snapshot is the finished picture and replaces what is there; blending it would let its
  // stored alpha mix in the old content.
  dl->AddCallback(&NoBlend, nullptr);
  dl->AddImage(TexOf(px.target), {0, 0}, io.DisplaySize, {0, 1}, {1, 0});
  dl->AddCallback(ImDrawCallback_ResetRenderState, nullptr);
  // The alpha handed over covers the ancestors only, since DrawNode applies the window's own group
  // itself.
  DrawNode(dl, root, alpha, scale, /*ownGraphics=*/false);
  return true;
}

}  // namespace

void UiImGuiRenderer::SetFontProvider(FontProvider fn) { Provider() = std::move(fn); }

void UiImGuiRenderer::InstallTextMeasure() {
  // Measures at the pixel size used for drawing and converts back to canvas units: size 20 at
  // scale 1.5 is measured at 30 pixels, and a result of 90 pixels returns 60.
  TextLayout::SetMeasure([](std::string_view text, float size, bool bold) {
    float scale = Canvas::scaleFactor();
    float px = size * scale;
    ImFont* f = FontFor(bold, px);
    // With no font at all the width is estimated from the number of bytes.
    if (!f) return static_cast<float>(text.size()) * size * 0.52f;
    return f->CalcTextSizeA(px, FLT_MAX, 0, text.data(), text.data() + text.size()).x / scale;
  });
}

UiImGuiRenderer::DrawStats UiImGuiRenderer::LastFrameStats() {
  DrawStats s;
  // Before the first Draw, or with no ImGui context, the counts stay at their defaults.
  if (!g_lastList || !ImGui::GetCurrentContext()) return s;
  const ImDrawList& l = *g_lastList;
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  for (const ImDrawCmd& cmd : l.CmdBuffer) {
    // Callback entries, such as blend changes and snapshot copies, carry no triangles and are not
    // counted as draws.
    if (cmd.UserCallback || cmd.ElemCount == 0) continue;
    ++s.draws;
    s.triangles += static_cast<int>(cmd.ElemCount / 3);
    // Cuts the clip to the screen: from -10 to 200 on a screen 150 wide becomes 0 with width 150.
    const float x0 = std::max(cmd.ClipRect.x, 0.0f), y0 = std::max(cmd.ClipRect.y, 0.0f);
    const Rect clip{x0, y0, std::min(cmd.ClipRect.z, screen.x) - x0, std::min(cmd.ClipRect.w, screen.y) - y0};
    if (clip.width <= 0 || clip.height <= 0) continue;
    for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
      // Indices count from the command's own vertex offset, so both offsets are needed to find a
      // corner.
      const ImDrawIdx* idx = l.IdxBuffer.Data + cmd.IdxOffset + i;
      const ImDrawVert* v = l.VtxBuffer.Data + cmd.VtxOffset;
      const auto at = [&](int k) { return Vec2{v[idx[k]].pos.x, v[idx[k]].pos.y}; };
      // Overlapping triangles add up, so this is the painted area and can exceed the screen. A
      // reused layer counts as its one image, not as the triangles inside it.
      s.pixels += ClippedTriangleArea(at(0), at(1), at(2), clip);
    }
  }
  return s;
}

void UiImGuiRenderer::SetCaching(bool on) { g_caching = on; }
bool UiImGuiRenderer::caching() { return g_caching; }
bool UiImGuiRenderer::behindFrozen() { return g_behindFrozen; }
// Gives up the extra hold on the snapshot's pixels. Call it after the frame's draw list has run,
// as the copy callback still points to them until then.
void UiImGuiRenderer::ReleasePending() { g_pendingCapture.reset(); }

// Draws the frame along one of two paths: the snapshot with the window and what lies above it, or
// the full walk over the canvases, which may take a new snapshot on the way.
void UiImGuiRenderer::Draw() {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  g_lastList = dl;
  float scale = Canvas::scaleFactor();
  static std::vector<Canvas*> canvases;  // kept between frames: drawing does not allocate
  UiSystem::CanvasesInDrawOrder(canvases);
  // Cleared before DrawFrozen, which may set it for the walk of this same frame.
  g_captureAt = nullptr;
  g_behindFrozen = false;
  g_pendingCapture.reset();  // the last frame is presented: its copy has run
  FrozenBackdrop* backdrop = g_caching ? ActiveBackdrop() : nullptr;
  if (backdrop && DrawFrozen(dl, *backdrop, canvases, scale)) {
    g_behindFrozen = true;
    // The canvases above the window's own are drawn live.
    GameObject* top = backdrop->gameObject();
    while (top->parent()) top = top->parent();
    // What follows the window in its own canvas, then the canvases above it, drawn live.
    for (GameObject* n = backdrop->gameObject(); n->parent(); n = n->parent()) {
      GameObject* parent = n->parent();
      float alpha = 1;
      // DrawNode expects the product of the groups above a node, so it is worked out afresh at
      // each level of the climb.
      for (GameObject* up = parent; up; up = up->parent())
        if (const auto* g = up->GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
      bool after = false;
      for (size_t i = 0; i < parent->childCount(); ++i) {
        // The flag is raised only after this test, so the window's own branch is not drawn twice:
        // among children A, window, B, C only B and C are drawn, as A is already in the snapshot.
        if (after) DrawNode(dl, parent->child(i), alpha, scale);
        after = after || parent->child(i) == n;
      }
    }
    bool above = false;
    for (Canvas* c : canvases) {
      // The same rule for canvases: those up to the window's own are skipped, and later ones start
      // at alpha 1.
      if (above) DrawNode(dl, c->gameObject(), 1, scale);
      above = above || c->gameObject() == top;
    }
    return;
  }
  for (Canvas* c : canvases) DrawNode(dl, c->gameObject(), 1, scale);
}

}  // namespace vx
