// UiLayoutCheck: one walk in draw order collects what is visible, then three judgements over it.
#include "engine/platform/UiLayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/platform/AutomationConsole.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace vx {
namespace {

// The layout command resolves an object and hands it to Check, which has a Walker flatten the
// visible subtree into one array and then judges the entries by index. Parents come before
// children and siblings follow in order, so a higher index means drawn later and a subtree is one
// contiguous run of indices. The cover tests, the ancestor test and the pair loop all depend on
// that order. A clipped-away object keeps its entry but loses the flags that would get it judged.
struct Node {
  const GameObject* go = nullptr;
  std::string path;
  Rect rect;          // canvas units
  Rect visible;       // rect inside the clipping viewports
  const Text* text = nullptr;
  bool selectable = false;
  bool opaquePanel = false;
  int owner = -1;     // index of the nearest selectable at or above, -1 for none
  int depthEnd = 0;   // one past the last node of this object's subtree
};

// Rectangles that merely touch do not intersect. `out` is written even then, with negative extents
// raised to 0, so Walk can ignore the result and read a zero size as nothing visible. It may alias
// an input because both are read before it is assigned.
bool Intersect(const Rect& a, const Rect& b, Rect* out) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  if (out) *out = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  return x1 > x0 && y1 > y0;
}

bool Contains(const Rect& outer, const Rect& inner, float tol) {
  return inner.x >= outer.x - tol && inner.y >= outer.y - tol && inner.xMax() <= outer.xMax() + tol &&
         inner.yMax() <= outer.yMax() + tol;
}

std::string Size(float w, float h) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0fx%.0f", w, h);
  return buf;
}

class Walker {
 public:
  std::vector<Node> nodes;

  // Returning early drops the whole subtree, since no entry is made and no child is visited.
  // `clip` is what the ancestors' viewports leave visible, and `owner` is the nearest control
  // above, or -1.
  void Walk(const GameObject* go, const std::string& path, Rect clip, int owner) {
    if (!go->activeSelf()) return;
    if (const auto* group = go->GetComponent<CanvasGroup>(); group && group->alpha <= 0.01f) return;
    const RectTransform* rt = RectTransform::Of(go);
    const int index = static_cast<int>(nodes.size());
    // The slot is reserved before the children are walked so the parent gets the lower index. It
    // is later filled by index, because recursion can reallocate the vector.
    nodes.push_back({});
    Node n;
    n.go = go;
    n.path = path;
    if (rt) {
      n.rect = rt->canvasRect();
      Intersect(n.rect, clip, &n.visible);
    }
    for (const auto& c : go->components()) {
      if (!c->enabled()) continue;
      const auto kind = static_cast<UiKind>(c->kindTag());
      if (kind == UiKind::Text) {
        const auto* t = static_cast<const Text*>(c.get());
        if (!t->text.empty() && t->color.a > 0.01f) n.text = t;
      } else if (IsSelectable(kind)) {
        n.selectable = true;
      } else if (kind == UiKind::Image) {
        if (static_cast<const Image*>(c.get())->color.a >= UiLayoutCheck::kOpaque) n.opaquePanel = true;
      }
    }
    if (n.selectable) {
      // Children inherit this index, so the label and icons inside a button count as parts of that
      // button.
      owner = index;
      n.opaquePanel = false;  // a button's face: overlaps between controls are judged as such
    }
    n.owner = owner;
    const bool shown = rt && n.visible.width > 0 && n.visible.height > 0;
    if (!shown) n.text = nullptr, n.selectable = false, n.opaquePanel = false;
    nodes[index] = std::move(n);
    Rect inner = clip;
    // Only the children are narrowed by this rectangle; the object itself was already measured
    // against the outer clip.
    if (RectTransform* c = ScrollRect::ClipRectFor(go)) Intersect(inner, c->canvasRect(), &inner);
    for (size_t i = 0; i < go->childCount(); ++i) {
      const GameObject* child = go->child(i);
      Walk(child, path.empty() ? child->name() : path + "/" + child->name(), inner, owner);
    }
    // Known only once the children are in. If entry 2 has three descendants, 3 to 5, its depthEnd
    // is 6, so IsAncestor(2, 5) holds and IsAncestor(2, 6) does not.
    nodes[index].depthEnd = static_cast<int>(nodes.size());
  }

  bool IsAncestor(int a, int b) const { return b > a && b < nodes[a].depthEnd; }

  // An opaque panel drawn after `i` (not above it) that covers part of it, not all: the
  // control shows cut off. -1 for none.
  int PartlyCovering(int i) const {
    for (int j = i + 1; j < static_cast<int>(nodes.size()); ++j) {
      // A control's own descendants are drawn on top of it by design and do not count as covering
      // it.
      if (!nodes[j].opaquePanel || IsAncestor(i, j)) continue;
      Rect both;
      if (Intersect(nodes[j].visible, nodes[i].visible, &both) && both.width > UiLayoutCheck::kTolerance &&
          both.height > UiLayoutCheck::kTolerance)
        return j;
    }
    return -1;
  }

  // Something drawn after `i` and not above it covers it whole.
  bool Hidden(int i) const {
    for (int j = i + 1; j < static_cast<int>(nodes.size()); ++j) {
      if (!nodes[j].opaquePanel || IsAncestor(i, j)) continue;
      // Each panel is tested alone; two panels that cover the object only between them do not make
      // it hidden.
      if (Contains(nodes[j].visible, nodes[i].visible, UiLayoutCheck::kTolerance)) return true;
    }
    return false;
  }
};

}  // namespace

const char* UiLayoutProblem::KindName(Kind k) {
  switch (k) {
    case Kind::Clipped: return "clipped";
    case Kind::Overlap: return "overlap";
    case Kind::Offscreen: return "offscreen";
  }
  return "?";
}

std::vector<UiLayoutProblem> UiLayoutCheck::Check(const GameObject& root, int* judgedCount) {
  Walker w;
  const Vec2 screen = Canvas::canvasSize();
  const Rect screenRect{0, 0, screen.x, screen.y};
  // The starting clip runs from -1e9 to 1e9 on both axes, so parts beyond the screen stay in
  // `visible` and can be reported.
  w.Walk(&root, root.name(), Rect{-1e9f, -1e9f, 2e9f, 2e9f}, -1);
  std::vector<UiLayoutProblem> out;
  std::vector<int> judged;  // the controls and labels a player sees
  for (int i = 0; i < static_cast<int>(w.nodes.size()); ++i) {
    const Node& n = w.nodes[i];
    const bool drawn = n.text || n.selectable || n.opaquePanel ||
                       (n.go->GetComponent<Image>() && n.visible.width > 0 && n.visible.height > 0);
    if (drawn && !Contains(screenRect, n.visible, kTolerance))
      out.push_back({UiLayoutProblem::Kind::Offscreen, n.path, "", n.visible, screenRect,
                     "reaches past the screen of " + Size(screen.x, screen.y)});
    // Hidden has to be asked first, because PartlyCovering does not tell full cover from partial
    // cover.
    if (!(n.text || n.selectable) || w.Hidden(i)) continue;
    judged.push_back(i);
    if (const int j = w.PartlyCovering(i); j >= 0)
      out.push_back({UiLayoutProblem::Kind::Overlap, n.path, w.nodes[j].path, n.visible, w.nodes[j].visible,
                     "partly under an opaque panel"});
    if (n.text) {
      // The full rectangle is used, not the visible part, so text cut by a scroll viewport is not
      // reported as clipped. With a tolerance of 1, a 203 wide block in a 200 wide box is reported
      // and a 200.5 wide one is not.
      const TextLayoutResult& layout = n.text->Layout(n.rect.width, n.rect.height);
      if (layout.size.x > n.rect.width + kTolerance || layout.size.y > n.rect.height + kTolerance)
        out.push_back({UiLayoutProblem::Kind::Clipped, n.path, "", n.rect, {},
                       "text of " + Size(layout.size.x, layout.size.y) + " in a box of " +
                           Size(n.rect.width, n.rect.height) + ": \"" + n.text->text.substr(0, 60) + "\""});
    }
  }
  for (size_t a = 0; a < judged.size(); ++a)
    for (size_t b = a + 1; b < judged.size(); ++b) {
      // `judged` is in ascending order, so i < j and testing ancestry in one direction is enough.
      const int i = judged[a], j = judged[b];
      const Node &p = w.nodes[i], &q = w.nodes[j];
      if (w.IsAncestor(i, j)) continue;                     // a label on its own button
      // The check for >= 0 matters: two free-standing labels both have owner -1 and must still be
      // compared.
      if (p.owner >= 0 && p.owner == q.owner) continue;     // parts of one control
      Rect both;
      if (!Intersect(p.visible, q.visible, &both) || both.width <= kTolerance || both.height <= kTolerance) continue;
      out.push_back({UiLayoutProblem::Kind::Overlap, p.path, q.path, p.visible, q.visible,
                     "overlap of " + Size(both.width, both.height)});
    }
  if (judgedCount) *judgedCount = static_cast<int>(judged.size());
  return out;
}

namespace {

bool LayoutCommand(const std::string& args, nlohmann::json& answer) {
  if (args.empty()) {
    answer["error"] = "layout needs a path";
    return false;
  }
  GameObject* go = AutomationConsole::ResolvePath(args);
  if (!go) {
    answer["error"] = "no object '" + args + "'";
    return false;
  }
  // Check looks at active flags only from the given object down, so an inactive parent has to be
  // caught here.
  if (!go->activeInHierarchy()) {
    answer["error"] = "'" + args + "' is not shown";
    return false;
  }
  // Created as an array so that a result without problems is an empty list, not null.
  nlohmann::json list = nlohmann::json::array();
  int judged = 0;
  for (const UiLayoutProblem& p : UiLayoutCheck::Check(*go, &judged))
    list.push_back({{"kind", UiLayoutProblem::KindName(p.kind)}, {"path", p.path}, {"other", p.other}, {"detail", p.detail},
                    {"rect", {p.rect.x, p.rect.y, p.rect.width, p.rect.height}},
                    {"otherRect", {p.otherRect.x, p.otherRect.y, p.otherRect.width, p.otherRect.height}}});
  answer["problems"] = std::move(list);
  answer["checked"] = judged;
  return true;
}

}  // namespace

void RegisterLayoutConsoleCommand() { AutomationConsole::RegisterCommand("layout", LayoutCommand); }

}  // namespace vx
