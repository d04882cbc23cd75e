// MapStreet: one route bar of the star map. The bar is drawn as a chain of dots between its two
// planets; its own rectangle is as wide as the route is long.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class MapStreet : public vx::Component {
 public:
  std::string name;
  int id = 0;          // position among the bars
  int length = 0;      // the bar's width, truncated; set at start
  int routeType = 1;   // the trip loads "Route_" + routeType
  std::vector<int> connectedPlanets;
  std::vector<vx::Ref<vx::Image>> dots;  // what is drawn of the bar

  void Start() override;  // id, length, dark blue
  void SetHighlight(bool highLight);
  bool highlighted() const { return highlighted_; }
  bool Connects(int a, int b) const;  // lists both planets

 private:
  bool highlighted_ = false;
};

}  // namespace game
