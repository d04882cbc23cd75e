// PlanetSurface: a handful of rounded rectangles per type, placed on a unit disc and scaled to
// the planet; each type has a silhouette of its own (bands, dots, a cap, veins).
#include "game/scenes/PlanetSurface.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/scenes/UiKit.h"

namespace game::ui {
namespace {

// One mark in disc units: centre (x, y) and size (w, h) as fractions of the diameter, with
// the corner radius as a fraction of the smaller side.
struct Mark {
  float x, y, w, h, round, alpha;
};

void Place(vx::GameObject* disc, int index, const Mark& m, vx::Color c, float d) {
  vx::GameObject* go = MakeNode(disc, "surface" + std::to_string(index), UiRect::Centered({m.x * d, m.y * d}, {m.w * d, m.h * d}));
  auto* img = go->AddComponent<vx::Image>();
  img->color = c.WithAlpha(m.alpha);
  img->cornerRadius = m.round * (m.w < m.h ? m.w : m.h) * d;
  img->raycastTarget = false;
}

}  // namespace

void AddPlanetSurface(vx::GameObject* disc, int type, vx::Color accent, float diameter) {
  static const std::vector<Mark> kMarks[] = {
      // 0 desert: two pale dune bands
      {{0, 0.12f, 0.62f, 0.1f, 0.5f, 0.75f}, {0.04f, -0.12f, 0.5f, 0.08f, 0.5f, 0.6f}},
      // 1 ocean: cloud swirls and an island
      {{-0.1f, 0.16f, 0.42f, 0.1f, 0.5f, 0.85f}, {0.12f, -0.14f, 0.34f, 0.09f, 0.5f, 0.7f}, {-0.16f, -0.02f, 0.12f, 0.12f, 0.5f, 0.9f}},
      // 2 jungle: lighter canopy patches
      {{-0.14f, 0.1f, 0.22f, 0.2f, 0.5f, 0.8f}, {0.15f, -0.08f, 0.24f, 0.2f, 0.5f, 0.7f}, {0.02f, 0.2f, 0.12f, 0.1f, 0.5f, 0.6f}},
      // 3 rock: dark craters
      {{-0.12f, 0.1f, 0.2f, 0.2f, 0.5f, 0.9f}, {0.14f, -0.06f, 0.14f, 0.14f, 0.5f, 0.9f}, {-0.02f, -0.2f, 0.1f, 0.1f, 0.5f, 0.8f}},
      // 4 gas giant: cream bands and a storm eye
      {{0, 0.14f, 0.7f, 0.08f, 0.5f, 0.8f}, {0, -0.06f, 0.74f, 0.07f, 0.5f, 0.6f}, {0.14f, -0.2f, 0.16f, 0.1f, 0.5f, 0.9f}},
      // 5 city: a grid of golden lights
      {{-0.13f, 0.13f, 0.1f, 0.1f, 0.25f, 1}, {0.13f, 0.13f, 0.1f, 0.1f, 0.25f, 1}, {-0.13f, -0.13f, 0.1f, 0.1f, 0.25f, 1},
       {0.13f, -0.13f, 0.1f, 0.1f, 0.25f, 1}, {0, 0, 0.1f, 0.1f, 0.25f, 1}, {0, 0.26f, 0.07f, 0.07f, 0.25f, 0.8f},
       {0, -0.26f, 0.07f, 0.07f, 0.25f, 0.8f}, {0.26f, 0, 0.07f, 0.07f, 0.25f, 0.8f}, {-0.26f, 0, 0.07f, 0.07f, 0.25f, 0.8f}},
      // 6 ice: bright polar cap and a crevasse
      {{0, 0.28f, 0.42f, 0.16f, 0.5f, 0.9f}, {0.04f, -0.04f, 0.4f, 0.05f, 0.5f, 0.8f}},
      // 7 volcanic: glowing lava veins
      {{-0.06f, 0.08f, 0.5f, 0.07f, 0.5f, 1}, {0.1f, -0.12f, 0.36f, 0.06f, 0.5f, 0.9f}, {-0.16f, -0.04f, 0.07f, 0.26f, 0.5f, 0.9f}},
  };
  if (!disc || type < 0 || type >= static_cast<int>(std::size(kMarks))) return;
  int i = 0;
  for (const Mark& m : kMarks[type]) Place(disc, i++, m, accent, diameter);
}

}  // namespace game::ui
