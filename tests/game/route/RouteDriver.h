// RouteDriver: a scripted driver for the real route scenes. It looks at the obstacles tagged
// "solidObjects" ahead of the bus model, picks the nearest clear lane of the next row and steers
// there through the input axes "Horizontal" and "Vertical", as a player on a keyboard would.
// A late driver sees a row only when it is `lookahead` units ahead of the bus's front.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game::test {

class RouteDriver {
 public:
  static constexpr float kMargin = 1.5f;

  // steer false: throttle only, the bus goes straight and takes what it meets.
  // lookahead > 0: the row is steered for only once the bus's front is that close to it.
  explicit RouteDriver(float throttle, bool steer = true, float lookahead = 0)
      : throttle_(throttle), steer_(steer), lookahead_(lookahead) {
    std::vector<vx::GameObject*> found;
    vx::GameObject::FindGameObjectsWithTag("solidObjects", found);
    for (vx::GameObject* o : found) {
      if (!o->activeInHierarchy()) continue;
      Obstacle ob{o->transform()->position().x, o->transform()->position().z, 1, 1};
      if (auto* s = o->GetComponent<vx::SphereCollider>()) {
        ob.x += s->center.x;
        ob.z += s->center.z;
        ob.halfX = ob.halfZ = s->radius;
      } else if (auto* b = o->GetComponent<vx::BoxCollider>()) {
        ob.x += b->center.x;
        ob.z += b->center.z;
        ob.halfX = b->size.x / 2;
        ob.halfZ = b->size.z / 2;
      }
      obstacles_.push_back(ob);
    }
    std::sort(obstacles_.begin(), obstacles_.end(), [](const Obstacle& a, const Obstacle& b) { return a.x < b.x; });
    // The bus as the physics sees it: its model's box.
    if (vx::GameObject* model = vx::GameObject::FindWithTag("busDirect"))
      if (auto* box = model->GetComponent<vx::BoxCollider>()) {
        busHalfLength_ = box->size.x / 2;
        busHalfWidth_ = box->size.z / 2;
      }
  }

  // One frame of driving: sets the axes for the bus model's current position and motion.
  void Drive() {
    vx::Input::SetAxisOverride("Vertical", throttle_);
    vx::GameObject* model = vx::GameObject::FindWithTag("busDirect");
    if (!steer_ || !model) {
      vx::Input::SetAxisOverride("Horizontal", 0);
      return;
    }
    const vx::Vec3 p = model->transform()->position();
    const auto* rb = model->GetComponent<vx::Rigidbody>();
    const float vz = rb ? rb->velocity().z : 0;
    const auto [rowX, target] = LaneAhead(p.x, p.z);
    if (lookahead_ > 0 && rowX - (p.x + busHalfLength_) > lookahead_) {
      vx::Input::SetAxisOverride("Horizontal", 0);  // not looking yet
      return;
    }
    // A damped pull towards the lane; a positive axis pushes towards -z.
    const float h = std::clamp(-(target - p.z) * 0.3f + vz * 0.12f, -1.0f, 1.0f);
    vx::Input::SetAxisOverride("Horizontal", h);
  }

  static void Release() {
    vx::Input::ClearAxisOverride("Vertical");
    vx::Input::ClearAxisOverride("Horizontal");
  }

 private:
  struct Obstacle {
    float x, z, halfX, halfZ;
  };

  // The next row not yet passed: where its front stands, and the z nearest to `z` that is
  // clear of every one of its obstacles.
  std::pair<float, float> LaneAhead(float x, float z) const {
    auto first = std::find_if(obstacles_.begin(), obstacles_.end(),
                              [this, x](const Obstacle& o) { return o.x + o.halfX > x - busHalfLength_ - kMargin; });
    if (first == obstacles_.end()) return {1e9f, 0};
    const float rowEnd = first->x + 40;
    float best = z, bestCost = 1e9f;
    for (float c = -26; c <= 26; c += 0.5f) {
      bool clear = true;
      for (auto o = first; o != obstacles_.end() && o->x < rowEnd && clear; ++o)
        clear = std::fabs(c - o->z) > o->halfZ + busHalfWidth_ + kMargin;
      if (clear && std::fabs(c - z) < bestCost) {
        bestCost = std::fabs(c - z);
        best = c;
      }
    }
    float front = 1e9f;
    for (auto o = first; o != obstacles_.end() && o->x < rowEnd; ++o) front = std::min(front, o->x - o->halfX);
    return {front, best};
  }

  float throttle_;
  bool steer_;
  float lookahead_;
  float busHalfLength_ = 7.5f, busHalfWidth_ = 3.25f;
  std::vector<Obstacle> obstacles_;
};

}  // namespace game::test
