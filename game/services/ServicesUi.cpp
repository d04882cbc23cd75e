// ServicesUi: plain engine controls, styled once.
#include "game/services/ServicesUi.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// Builds the objects of a screen from small steps. Canvas makes a root, Node a child of fixed
// size, and Stretch a child fitted to its parent; Panel and Label put their component on a Node,
// and Button is a Panel with a Label inside. Each builder returns what it just made, so the caller
// can nest further objects under it or adjust it.
vx::GameObject* ServicesUi::Canvas(const std::string& name, int sortOrder) {
  vx::GameObject* go = vx::GameObject::Create(name);
  go->AddComponent<vx::RectTransform>();
  go->AddComponent<vx::Canvas>()->sortOrder = sortOrder;
  return go;
}

vx::GameObject* ServicesUi::Node(vx::GameObject* parent, const std::string& name, vx::Vec2 anchor, vx::Vec2 position,
                                 vx::Vec2 size) {
  vx::GameObject* go = vx::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<vx::RectTransform>();
  // One value serves as both anchors and pivot, so position runs from a point of the parent to the
  // same point of the child: anchor {1, 0.5} with position {-20, 0} leaves a gap of 20 units at
  // the right edge.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return go;
}

vx::GameObject* ServicesUi::Stretch(vx::GameObject* parent, const std::string& name) {
  vx::GameObject* go = vx::GameObject::Create(name, parent);
  go->AddComponent<vx::RectTransform>()->StretchToParent();
  return go;
}

vx::Image* ServicesUi::Panel(vx::GameObject* parent, const std::string& name, vx::Vec2 anchor, vx::Vec2 position,
                             vx::Vec2 size, vx::Color fill, float radius, bool outline) {
  auto* img = Node(parent, name, anchor, position, size)->AddComponent<vx::Image>();
  img->color = fill;
  img->cornerRadius = radius;
  if (outline) {
    img->outlineWidth = 2;
    img->outlineColor = kBorder;
  }
  return img;
}

vx::Text* ServicesUi::Label(vx::GameObject* parent, const std::string& name, const std::string& text, float size,
                            vx::TextAnchor align, vx::Vec2 anchor, vx::Vec2 position, vx::Vec2 box, vx::Color color,
                            bool bold) {
  auto* t = Node(parent, name, anchor, position, box)->AddComponent<vx::Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  t->bold = bold;
  return t;
}

vx::Button* ServicesUi::Button(vx::GameObject* parent, const std::string& name, const std::string& label,
                               vx::Vec2 anchor, vx::Vec2 position, vx::Vec2 size) {
  vx::Image* img = Panel(parent, name, anchor, position, size, kAccent, 16);
  auto* button = img->gameObject()->AddComponent<vx::Button>();
  // The label gets the button's full size and its centre as anchor, so the text is centred on the
  // panel.
  Label(img->gameObject(), "label", label, 34, vx::TextAnchor::MiddleCenter, {0.5f, 0.5f}, {0, 0}, size, kDark, true);
  return button;
}

// Cuts by position, not by separator: "2024-05-01T10:00:00Z" gives "01.05.2024" for language 1 and
// "2024-05-01" for every other number.
std::string ServicesUi::Date(const std::string& iso, int language) {
  // Shorter text comes back unchanged. The check also keeps substr in range, which throws when its
  // start lies past the end.
  if (iso.size() < 10) return iso;
  const std::string y = iso.substr(0, 4), m = iso.substr(5, 2), d = iso.substr(8, 2);
  return language == 1 ? d + "." + m + "." + y : y + "-" + m + "-" + d;
}

}  // namespace game
