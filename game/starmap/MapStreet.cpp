// MapStreet: the colours come from the game state's map colours.
#include "game/starmap/MapStreet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/state/Global.h"

namespace game {
namespace {

// Keeps one street bar's place, length and colour: Start measures the bar and gives it the unlit
// colour, SetHighlight recolours its dots, and planets use Connects to find the street for a tap.
int SiblingIndex(const vx::GameObject* go) {
  const vx::GameObject* parent = go->parent();
  if (!parent) return 0;
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (parent->child(i) == go) return static_cast<int>(i);
  return 0;
}

}  // namespace

void MapStreet::Start() {
  id = SiblingIndex(gameObject());
  // Truncates, so a width of 199.9 counts as 199 and stays in the class below 200.
  if (auto* rt = vx::RectTransform::Of(gameObject())) length = static_cast<int>(rt->size().x);
  SetHighlight(false);
}

void MapStreet::SetHighlight(bool highLight) {
  highlighted_ = highLight;
  Global* g = Global::inst.Get();
  if (!g) return;
  const Color& c = highLight ? g->globalColor.UIhighlightColor : g->globalColor.UIDarkBlue;
  const vx::Color ui{c.r, c.g, c.b, c.a};
  for (auto& d : dots)
    if (vx::Image* img = d.Get()) img->color = ui;
}

bool MapStreet::Connects(int a, int b) const {
  // Order does not matter, and equal ids pass: Connects(3, 3) holds for any street listing planet
  // 3.
  const auto has = [&](int p) { return std::find(connectedPlanets.begin(), connectedPlanets.end(), p) != connectedPlanets.end(); };
  return has(a) && has(b);
}

}  // namespace game
