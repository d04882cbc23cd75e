// UiSystem: the pointer state machine (hover, press, click on release over the same control,
// drag past a threshold, wheel to the scroll view under the pointer) and focus navigation.
// Sections: state · install · raycast · pointer events · navigation.
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/core/PlatformEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace vx {
namespace {

// ---- state
constexpr float kDragThresholdPx = 8;

// Px is in window pixels and stays unset for Wheel, the one kind that fills wheel. The Pointer*
// and Wheel functions brace-initialise this struct, so the member order matters.
struct QueuedPointer {
  enum Kind { Move, Down, Up, Wheel } kind;
  Vec2 px;
  float wheel = 0;
};

// One pointer's press and drag plus keyboard focus, kept between frames. Pointer and pressPx are
// window pixels while lastCanvas is in canvas units, so don't subtract one from the other.
struct State {
  std::vector<QueuedPointer> queue;
  Vec2 pointer;
  Ref<Selectable> hover, press, focus;
  Ref<Component> drag;  // a component that is also a PointerDragHandler
  bool pointerDown = false, dragging = false;
  Vec2 pressPx, lastCanvas;
  bool focusVisible = false;
  // A setting rather than interaction state: Reset carries it over.
  bool arrows = true;
};

// Function-local static, so it is built on first use.
State& S() {
  static State s;
  return s;
}

// Expires when the runtime drops the hook whose lambda owns the token, which is how
// EnsureInstalled knows that it must hook in again.
std::weak_ptr<int> gToken;
bool gSubscribed = false;

PointerDragHandler* AsDrag(Component* c) { return c ? dynamic_cast<PointerDragHandler*>(c) : nullptr; }

// ---- raycast
bool IsTarget(const GameObject* go) {
  for (const auto& c : go->components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->raycastTarget) return true;
    // A scroll view counts as a target even without a graphic, so the wheel and drags work over
    // its empty areas.
    if (dynamic_cast<ScrollRect*>(c.get())) return true;
  }
  return false;
}

// Returns the frontmost target at canvas point c. Children are tried before their parent and the
// last sibling first, so whatever is drawn later wins. An inactive node or a non-blocking
// CanvasGroup removes its whole subtree.
GameObject* HitNode(GameObject* go, Vec2 c) {
  if (!go->activeSelf()) return nullptr;
  if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return nullptr;
  RectTransform* clip = ScrollRect::ClipRectFor(go);
  // Outside the clip rectangle only the children are skipped; the node itself is still tested
  // below.
  if (!clip || clip->canvasRect().Contains(c))
    for (size_t i = go->childCount(); i-- > 0;)
      if (GameObject* hit = HitNode(go->child(i), c)) return hit;
  RectTransform* rt = RectTransform::Of(go);
  if (rt && !go->GetComponent<Canvas>() && IsTarget(go) && rt->canvasRect().Contains(c)) return go;
  return nullptr;
}

// Climbs from the node hit (a label, say) to the nearest enabled Selectable. It may be
// non-interactable: such a control still ends the search instead of passing the pointer to one
// further out, so callers check IsInteractable themselves.
Selectable* SelectableFor(GameObject* go) {
  for (; go; go = go->parent())
    for (const auto& comp : go->components())
      if (auto* s = dynamic_cast<Selectable*>(comp.get()); s && s->enabled()) return s;
  return nullptr;
}

// Unlike SelectableFor, passes over non-interactable controls, so a drag that starts on a disabled
// slider can still reach a scroll view around it.
Component* DragFor(GameObject* go) {
  for (; go; go = go->parent())
    for (const auto& comp : go->components()) {
      if (!comp->enabled() || !AsDrag(comp.get())) continue;
      if (auto* s = dynamic_cast<Selectable*>(comp.get()); s && !s->IsInteractable()) continue;
      return comp.get();
    }
  return nullptr;
}

ScrollRect* ScrollFor(GameObject* go) {
  for (; go; go = go->parent())
    if (auto* s = go->GetComponent<ScrollRect>(); s && s->enabled()) return s;
  return nullptr;
}

// The old control gets its exit before the new one gets its enter; null just clears the hover.
void SetHover(Selectable* s) {
  State& st = S();
  if (st.hover.Get() == s) return;
  if (Selectable* old = st.hover.Get()) old->OnPointerExit();
  st.hover = s;
  if (s) s->OnPointerEnter();
}

// ---- pointer events
void HandleMove(Vec2 px) {
  State& st = S();
  Vec2 c = ScreenToCanvas(px);
  // Movement since the previous pointer event, not since the press, so the first OnDrag doesn't
  // include the distance covered before the threshold.
  Vec2 delta = c - st.lastCanvas;
  st.pointer = px;
  st.lastCanvas = c;
  Selectable* under = UiSystem::SelectableAt(px);
  SetHover(under && under->IsInteractable() ? under : nullptr);
  if (!st.pointerDown) return;
  PointerDragHandler* d = AsDrag(st.drag.Get());
  if (!d) return;
  if (!st.dragging) {
    Vec2 moved = px - st.pressPx;
    // A control that handles its own drag starts at once. Otherwise the pointer must first travel
    // 8 window pixels: a move of (5, 6) is about 7.8 and waits, (6, 6) is about 8.5 and starts the
    // drag.
    bool ownPress = st.press.Get() == st.drag.Get();
    if (!ownPress && std::hypot(moved.x, moved.y) < kDragThresholdPx) return;
    if (!ownPress && st.press.Get()) {
      // The handler leaves the press alone, so the control underneath keeps it and can still be
      // clicked on release.
      if (!d->StealsPressAfterThreshold()) return;
      st.press->CancelPress();  // the press became a scroll: no click on release
      st.press.Reset();
    }
    st.dragging = true;
    d->OnBeginDrag(c);
  }
  d->OnDrag(c, delta);
}

void HandleDown(Vec2 px) {
  State& st = S();
  st.pointer = st.pressPx = px;
  st.lastCanvas = ScreenToCanvas(px);
  st.pointerDown = true;
  st.dragging = false;
  GameObject* hit = UiSystem::Raycast(px);
  Selectable* s = SelectableFor(hit);
  st.press = s && s->IsInteractable() ? s : nullptr;
  st.drag = DragFor(hit);
  // Pressing empty space or a disabled control gives null here, which clears the focus. Blur and
  // focus callbacks run before OnPointerDown.
  if (st.press.Get() != st.focus.Get()) UiSystem::SetFocus(st.press.Get(), false);
  // Also covers a press on the control that already has focus, where SetFocus isn't called.
  st.focusVisible = false;
  if (Selectable* p = st.press.Get()) p->OnPointerDown(st.lastCanvas);
}

void HandleUp(Vec2 px) {
  State& st = S();
  Vec2 c = ScreenToCanvas(px);
  st.pointer = px;
  if (Selectable* p = st.press.Get()) {
    p->OnPointerUp(c);
    // A click needs the release over the pressed control, still interactable after OnPointerUp. If
    // a drag took over the press, p is null and no click follows.
    if (UiSystem::SelectableAt(px) == p && p->IsInteractable()) p->OnPointerClick(c);
  }
  if (st.dragging)
    if (PointerDragHandler* d = AsDrag(st.drag.Get())) d->OnEndDrag(c);
  st.press.Reset();
  st.drag.Reset();
  st.pointerDown = st.dragging = false;
}

// Wheel events carry no position, so the last known pointer position picks the scroll view.
void HandleWheel(float steps) {
  if (ScrollRect* s = ScrollFor(UiSystem::Raycast(S().pointer))) s->ScrollBy(steps);
}

// ---- navigation
Vec2 Center(Selectable* s) {
  RectTransform* rt = RectTransform::Of(s->gameObject());
  return rt ? rt->canvasRect().center() : Vec2{};
}

bool Editing() {
  auto* f = dynamic_cast<InputField*>(S().focus.Get());
  return f && f->isFocused();
}

// While a field is being edited, the arrows and the d-pad don't navigate, but Tab and Return still
// work. The arrows setting affects keyboard arrows only, not the d-pad.
void ReadNavigationKeys() {
  bool shift = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
  if (Input::GetKeyDown("Tab")) UiSystem::NavigateTab(shift);
  if (!Editing()) {
    bool arrows = S().arrows;
    if ((arrows && Input::GetKeyDown("Left")) || Input::GetPadButtonDown("dpleft")) UiSystem::Navigate(-1, 0);
    if ((arrows && Input::GetKeyDown("Right")) || Input::GetPadButtonDown("dpright")) UiSystem::Navigate(1, 0);
    if ((arrows && Input::GetKeyDown("Up")) || Input::GetPadButtonDown("dpup")) UiSystem::Navigate(0, 1);
    if ((arrows && Input::GetKeyDown("Down")) || Input::GetPadButtonDown("dpdown")) UiSystem::Navigate(0, -1);
  }
  if (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter") || Input::GetPadButtonDown("a"))
    UiSystem::Submit();
  // Ends the editing only; the field stays the focused control, so navigation continues from it.
  if (Input::GetKeyDown("Escape") && Editing()) S().focus.Get()->OnBlur();
}

}  // namespace

// May be called repeatedly: the event subscription happens once per process, the frame hook once
// per runtime. With no current runtime, the hook waits for a later call.
void UiSystem::EnsureInstalled() {
  if (!gSubscribed) {
    gSubscribed = true;
    PlatformEvents::Subscribe([](const PlatformEvent& e) { HandleEvent(e); });
  }
  Runtime* rt = Runtime::Current();
  if (!rt || !gToken.expired()) return;
  Reset();
  auto token = std::make_shared<int>(0);
  gToken = token;
  // The captured token is the only strong reference left after this function returns, tying gToken
  // to the hook's lifetime.
  rt->AddHook(FramePhase::UiEvents, [token] { Process(); });
  Input::EnsureInstalled();
}

// Drops queued events and all references without sending exit, blur or release callbacks.
void UiSystem::Reset() {
  bool arrows = S().arrows;
  S() = State{};
  S().arrows = arrows;
}

// Pointer input is only queued here and takes effect in Process; a window resize applies at once.
void UiSystem::HandleEvent(const PlatformEvent& e) {
  switch (e.type) {
    case PlatformEventType::MouseMove: PointerMove({e.x, e.y}); break;
    case PlatformEventType::MouseButtonDown: if (e.button == 0) PointerDown({e.x, e.y}); break;
    case PlatformEventType::MouseButtonUp: if (e.button == 0) PointerUp({e.x, e.y}); break;
    case PlatformEventType::MouseWheel: Wheel(e.wheelY); break;
    case PlatformEventType::WindowResized: Canvas::SetScreenSize(e.x, e.y); break;
    default: break;
  }
}

void UiSystem::PointerMove(Vec2 px) { S().queue.push_back({QueuedPointer::Move, px}); }
void UiSystem::PointerDown(Vec2 px) { S().queue.push_back({QueuedPointer::Down, px}); }
void UiSystem::PointerUp(Vec2 px) { S().queue.push_back({QueuedPointer::Up, px}); }
void UiSystem::Wheel(float steps) { S().queue.push_back({QueuedPointer::Wheel, {}, steps}); }

void UiSystem::Process() {
  State& st = S();
  // Handlers may queue more events (a click that opens a window); those wait for next frame.
  std::vector<QueuedPointer> events;
  events.swap(st.queue);
  for (const auto& e : events) {
    switch (e.kind) {
      case QueuedPointer::Move: HandleMove(e.px); break;
      case QueuedPointer::Down:
        // Brings hover up to date at the press position before the press is handled.
        HandleMove(e.px);
        HandleDown(e.px);
        break;
      case QueuedPointer::Up:
        // Lets a drag receive the final position before it ends; skipped if the pointer hasn't
        // moved.
        if (!(e.px == st.pointer)) HandleMove(e.px);
        HandleUp(e.px);
        break;
      case QueuedPointer::Wheel: HandleWheel(e.wheel); break;
    }
  }
  if (st.queue.empty()) st.queue.swap(events), st.queue.clear();  // keep the capacity
  Selectable* f = st.focus.Get();
  // Must come before the keys are read, so that Submit and Navigate don't act on a control that is
  // no longer active.
  if (f && !f->isActiveAndEnabled()) st.focus.Reset();
  ReadNavigationKeys();
}

// Goes from the top canvas down, and the first hit hides everything in the canvases below.
GameObject* UiSystem::Raycast(Vec2 px) {
  Vec2 c = ScreenToCanvas(px);
  auto canvases = CanvasesInDrawOrder();
  for (size_t i = canvases.size(); i-- > 0;)
    if (GameObject* hit = HitNode(canvases[i]->gameObject(), c)) return hit;
  return nullptr;
}

Selectable* UiSystem::SelectableAt(Vec2 px) { return SelectableFor(Raycast(px)); }

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() {
  std::vector<Canvas*> all;
  CanvasesInDrawOrder(all);
  return all;
}

void UiSystem::CanvasesInDrawOrder(std::vector<Canvas*>& out) {
  out.clear();
  Runtime& rt = Runtime::Get();
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
    for (size_t i = 0; i < s->rootCount(); ++i) s->root(i)->GetComponentsInChildren(out);
  // Canvases nested under a RectTransform are left out, since HitNode reaches their content
  // through the outer canvas.
  std::erase_if(out, [](Canvas* c) {
    return !c->isActiveAndEnabled() || RectTransform::Of(c->gameObject()->parent()) != nullptr;
  });
  // Insertion sort: stable, and without std::stable_sort's buffer (this runs every frame).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortOrder < out[j - 1]->sortOrder; --j) std::swap(out[j], out[j - 1]);
}

Selectable* UiSystem::focused() { return S().focus.Get(); }
bool UiSystem::focusVisible() { return S().focusVisible; }

// The new focus is stored before the callbacks run, so focused() already returns it inside OnBlur
// and OnFocus. Setting the same control again changes only focusVisible.
void UiSystem::SetFocus(Selectable* s, bool visible) {
  State& st = S();
  Selectable* old = st.focus.Get();
  st.focusVisible = visible && s;
  if (old == s) return;
  st.focus = s;
  if (old) old->OnBlur();
  if (s) s->OnFocus();
}

void UiSystem::SetArrowNavigation(bool on) { S().arrows = on; }

std::vector<Selectable*> UiSystem::NavigationCandidates() {
  auto canvases = CanvasesInDrawOrder();
  std::vector<Selectable*> out;
  for (size_t i = canvases.size(); i-- > 0;) {
    std::vector<Selectable*> all;
    canvases[i]->gameObject()->GetComponentsInChildren(all);
    for (Selectable* s : all) {
      if (!s->IsInteractable() || !RectTransform::Of(s->gameObject())) continue;
      // Covered controls (under a dialog's panel) are out of reach, as for the pointer.
      if (SelectableAt(CanvasToScreen(Center(s))) == s) out.push_back(s);
    }
    // Stops at the topmost canvas with a reachable control, so navigation can't move to the
    // canvases beneath it.
    if (!out.empty()) return out;
  }
  return out;
}

void UiSystem::NavigateTab(bool backwards) {
  auto c = NavigationCandidates();
  if (c.empty()) return;
  auto it = std::find(c.begin(), c.end(), focused());
  size_t n = c.size();
  // Wraps at both ends; adding n - 1 steps back without going below zero in unsigned arithmetic.
  // With n = 4, forwards from 3 gives 4 % 4 = 0 and backwards from 0 gives 3 % 4 = 3. Without a
  // current candidate it starts at the first, or the last when going backwards.
  size_t next = it == c.end() ? (backwards ? n - 1 : 0)
                              : (static_cast<size_t>(it - c.begin()) + (backwards ? n - 1 : 1)) % n;
  SetFocus(c[next], true);
}

void UiSystem::Navigate(int dx, int dy) {
  auto c = NavigationCandidates();
  if (c.empty()) return;
  Selectable* f = focused();
  // With no reachable focus there is nothing to measure from, so this step only selects the first
  // candidate.
  if (!f || std::find(c.begin(), c.end(), f) == c.end()) {
    SetFocus(c.front(), true);
    return;
  }
  S().focusVisible = true;
  MoveDirection dir = dx < 0 ? MoveDirection::Left : dx > 0 ? MoveDirection::Right
                    : dy > 0 ? MoveDirection::Up : MoveDirection::Down;
  // The focused control may use the step itself; returning true keeps the focus where it is.
  if (f->OnMove(dir)) return;
  Vec2 from = Center(f);
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Selectable* s : c) {
    if (s == f) continue;
    Vec2 d = Center(s) - from;
    // Distance in the requested direction; controls behind or level with the current one are
    // dropped. Positive y is up.
    float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
    if (along <= 0.5f) continue;
    float across = std::fabs(d.x * static_cast<float>(dy) - d.y * static_cast<float>(dx));
    // Sideways offset costs double, favouring controls in line. Going right, one at (100, 0)
    // scores 100 and beats a nearer one at (40, 40), which scores 40 + 80 = 120.
    float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = s;
  }
  if (best) SetFocus(best, true);
}

void UiSystem::Submit() {
  Selectable* f = focused();
  if (f && f->IsInteractable()) {
    S().focusVisible = true;
    f->OnSubmit();
  }
}

}  // namespace vx
