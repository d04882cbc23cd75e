// UiImGuiRenderer: one walk per frame in draw order; the background draw list keeps the UI
// above the 3D picture and below ImGui windows (the text boxes of active input fields).
#include "engine/ui/UiImGuiRenderer.h"

#include <imgui.h>

#include <cstdio>
#include <imgui_stdlib.h>

#include <cfloat>
#include <string>

#include "engine/core/GameObject.h"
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
#include "engine/ui/UiKind.h"
#include "engine/ui/UiSystem.h"

namespace vx {
namespace {

UiImGuiRenderer::FontProvider& Provider() {
  static UiImGuiRenderer::FontProvider fn;
  return fn;
}

ImFont* FontFor(bool bold, float px) {
  if (Provider())
    if (ImFont* f = Provider()(bold, px)) return f;
  return ImGui::GetFont();
}

ImU32 Col(Color c, float alpha) { return c.WithAlpha(c.a * alpha).ToABGR8(); }
ImVec2 Min(const Rect& r) { return {r.x, r.y}; }
ImVec2 Max(const Rect& r) { return {r.xMax(), r.yMax()}; }

const Color kFocus = Color::RGBA8(120, 200, 255);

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
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {8 * scale, (px.height - size) / 2});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, 0);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, 0);
    char id[32];
    std::snprintf(id, sizeof id, "##vxfield%u", f.id().index);
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushFont(FontFor(false, size));
    ImGui::SetNextItemWidth(-1);
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    std::string text = f.text();
    if (ImGui::InputText("##text", &text, ImGuiInputTextFlags_EnterReturnsTrue)) f.DeactivateInputField();
    if (text != f.text()) f.SetText(text);
    if (ImGui::IsItemDeactivated() && f.isFocused()) f.DeactivateInputField();
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar();
    return;
  }
  bool empty = f.text().empty();
  const std::string& shown = empty ? f.placeholder : f.text();
  Color c = empty ? f.textColor.WithAlpha(f.textColor.a * 0.45f) : f.textColor;
  dl->AddText(FontFor(false, size), size, {px.x + 8 * scale, px.y + (px.height - size) / 2}, Col(c, alpha),
              shown.c_str(), shown.c_str() + shown.size());
}

void DrawSlider(ImDrawList* dl, const Slider& s, const Rect& px, float scale, float alpha) {
  Color tint = s.CurrentTint();
  bool horizontal = s.direction == Slider::Direction::LeftToRight || s.direction == Slider::Direction::RightToLeft;
  float t = s.normalizedValue();
  if (s.direction == Slider::Direction::RightToLeft || s.direction == Slider::Direction::TopToBottom) t = 1 - t;
  float thick = (horizontal ? px.height : px.width) * 0.35f;
  Rect track = horizontal ? Rect{px.x, px.y + (px.height - thick) / 2, px.width, thick}
                          : Rect{px.x + (px.width - thick) / 2, px.y, thick, px.height};
  dl->AddRectFilled(Min(track), Max(track), Col(s.trackColor * tint, alpha), thick / 2);
  Rect fill = horizontal ? Rect{track.x, track.y, track.width * t, thick}
                         : Rect{track.x, track.yMax() - track.height * t, thick, track.height * t};
  dl->AddRectFilled(Min(fill), Max(fill), Col(s.fillColor * tint, alpha), thick / 2);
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
  Rect hp{px.x + h.x, px.y + (px.height - h.yMax()), h.width, h.height};
  dl->AddRectFilled(Min(hp), Max(hp), Col(b.handleColor * b.CurrentTint(), alpha), r);
}

void DrawToggleBox(ImDrawList* dl, const Toggle& t, const Rect& px, float scale, float alpha) {
  float side = std::min(px.height * 0.8f, 48 * scale);
  Rect box{px.x, px.y + (px.height - side) / 2, side, side};
  Color tint = t.CurrentTint();
  dl->AddRectFilled(Min(box), Max(box), Col(Color::RGBA8(24, 30, 42) * tint, alpha), 6 * scale);
  dl->AddRect(Min(box), Max(box), Col(Color::RGBA8(255, 255, 255, 90), alpha), 6 * scale, 0, 1.5f * scale);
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
        Arc::PointsInto(px.center(), std::min(px.width, px.height) / 2 - th / 2, 0, 360, arc->segmentsPerCircle, pts);
        dl->AddPolyline(reinterpret_cast<const ImVec2*>(pts.data()), static_cast<int>(pts.size()),
                        Col(arc->backgroundColor, alpha), ImDrawFlags_Closed, th);
      }
      arc->PointsInto(px, th, pts);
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

void DrawNode(ImDrawList* dl, GameObject* go, float parentAlpha, float scale) {
  if (!go->activeSelf()) return;
  // One pass over the components finds what the walk needs, by tag.
  RectTransform* rt = nullptr;
  CanvasGroup* group = nullptr;
  Selectable* sel = nullptr;
  bool isCanvas = false;
  for (const auto& comp : go->components()) {
    const auto kind = static_cast<UiKind>(comp->kindTag());
    if (kind == UiKind::RectTransform && !rt) rt = static_cast<RectTransform*>(comp.get());
    else if (kind == UiKind::CanvasGroup && !group) group = static_cast<CanvasGroup*>(comp.get());
    else if (kind == UiKind::Canvas) isCanvas = true;
    else if (IsSelectable(kind) && !sel) sel = static_cast<Selectable*>(comp.get());
  }
  float alpha = parentAlpha;
  if (group && group->enabled()) alpha *= group->alpha;
  if (alpha <= 0.001f) return;
  if (rt && !isCanvas) {
    Rect px = rt->screenRect();
    Color tint = sel ? sel->CurrentTint() : Color::White();
    for (const auto& comp : go->components()) {
      const auto kind = static_cast<UiKind>(comp->kindTag());
      if (kind < UiKind::Image || !comp->enabled()) continue;
      DrawComponent(dl, comp.get(), kind, px, tint, scale, alpha);
    }
    if (sel && UiSystem::focused() == sel && UiSystem::focusVisible())
      dl->AddRect({px.x - 3, px.y - 3}, {px.xMax() + 3, px.yMax() + 3}, Col(kFocus, alpha), 8 * scale, 0,
                  2.5f * scale);
  }
  RectTransform* clip = ScrollRect::ClipRectFor(go);
  if (clip) {
    Rect c = clip->screenRect();
    dl->PushClipRect(Min(c), Max(c), true);
  }
  for (size_t i = 0; i < go->childCount(); ++i) DrawNode(dl, go->child(i), alpha, scale);
  if (clip) dl->PopClipRect();
}

}  // namespace

void UiImGuiRenderer::SetFontProvider(FontProvider fn) { Provider() = std::move(fn); }

void UiImGuiRenderer::InstallTextMeasure() {
  TextLayout::SetMeasure([](std::string_view text, float size, bool bold) {
    float scale = Canvas::scaleFactor();
    float px = size * scale;
    ImFont* f = FontFor(bold, px);
    if (!f) return static_cast<float>(text.size()) * size * 0.52f;
    return f->CalcTextSizeA(px, FLT_MAX, 0, text.data(), text.data() + text.size()).x / scale;
  });
}

void UiImGuiRenderer::Draw() {
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  float scale = Canvas::scaleFactor();
  static std::vector<Canvas*> canvases;  // kept between frames: drawing does not allocate
  UiSystem::CanvasesInDrawOrder(canvases);
  for (Canvas* c : canvases) DrawNode(dl, c->gameObject(), 1, scale);
}

}  // namespace vx
