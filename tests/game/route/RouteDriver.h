// RouteDriver: a scripted driver for the real route scenes. It looks at the obstacles tagged
// "solidObjects" ahead of the bus model, picks the nearest clear lane of the next row and steers
// there through the input axes "Horizontal" and "Vertical", as a player on a keyboard would.
// Traffic (solid objects with a body) is looked at where it is now, every frame.
// A late driver sees a row only when it is `lookahead` units ahead of the bus's front.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game::test {

class RouteDriver {
 public:
  static constexpr float kMargin = 1.5f;
  static constexpr float kTrafficSeconds = 3.0f;
  static constexpr float kCarMargin = 2.0f;
  static constexpr float kTrafficNear = 50;  // cars this close ahead are looked at whatever the speeds
  static constexpr float kRowDepth = 12;
  static constexpr float kRowLead = 20;  // road needed after passing a car to line up for a row

  // steer false: throttle only, the bus goes straight and takes what it meets.
  // lookahead > 0: the row is steered for only once the bus's front is that close to it.
  explicit RouteDriver(float throttle, bool steer = true, float lookahead = 0)
      : throttle_(throttle), steer_(steer), lookahead_(lookahead) {
    std::vector<vx::GameObject*> found;
    vx::GameObject::FindGameObjectsWithTag("solidObjects", found);
    for (vx::GameObject* o : found) {
      if (!o->activeInHierarchy() || o->GetComponentInParent<vx::Rigidbody>()) continue;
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
    vx::GameObject* model = vx::GameObject::FindWithTag("busDirect");
    if (!steer_ || !model) vx::Input::SetAxisOverride("Vertical", throttle_);
    if (!steer_ || !model) {
      vx::Input::SetAxisOverride("Horizontal", 0);
      return;
    }
    const vx::Vec3 p = model->transform()->position();
    const auto* rb = model->GetComponent<vx::Rigidbody>();
    const float vz = rb ? rb->velocity().z : 0;
    if (lookahead_ > 0 && RowFront(p.x) - (p.x + busHalfLength_) > lookahead_) {
      vx::Input::SetAxisOverride("Vertical", throttle_);
      vx::Input::SetAxisOverride("Horizontal", 0);  // not looking yet
      return;
    }
    bool yield = false;
    const float target = LaneAhead(p.x, p.z, Traffic(p.x, rb ? rb->velocity().x : 0), &yield);
    // No lane clears both the row and a car ahead: let the car go through the row first.
    vx::Input::SetAxisOverride("Vertical", yield ? -0.3f : throttle_);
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
    float gap = 0;  // traffic: the road between the bus's nose and the car
  };

  // Cars the bus meets within the next kTrafficSeconds at its speed, where they are now.
  std::vector<Obstacle> Traffic(float x, float busSpeed) const {
    std::vector<vx::GameObject*> found;
    std::vector<Obstacle> cars;
    vx::GameObject::FindGameObjectsWithTag("solidObjects", found);
    for (vx::GameObject* o : found) {
      const auto* body = o->activeInHierarchy() ? o->GetComponentInParent<vx::Rigidbody>() : nullptr;
      const auto* b = o->GetComponent<vx::BoxCollider>();
      if (!body || !b) continue;
      const vx::Vec3 p = o->transform()->position();
      const auto* agent = body->GetComponent<vx::NavMeshAgent>();
      const float closing = std::max(busSpeed - (agent ? agent->velocity().x : 0.0f), 1.0f);
      const float gap = p.x - b->size.x / 2 - (x + busHalfLength_);
      if (gap < -b->size.x - 2 * busHalfLength_ - kMargin || gap > std::max(closing * kTrafficSeconds, kTrafficNear)) continue;
      cars.push_back({p.x, p.z, b->size.x / 2, b->size.z / 2, std::max(gap, 0.0f)});
    }
    return cars;
  }

  // The z nearest to `z` that is clear of every obstacle of the next row not yet passed, and
  // of the traffic near the bus.
  float LaneAhead(float x, float z, const std::vector<Obstacle>& cars, bool* yield) const {
    auto first = std::find_if(obstacles_.begin(), obstacles_.end(),
                              [this, x](const Obstacle& o) { return o.x + o.halfX > x - busHalfLength_ - kMargin; });
    const float rowEnd = first == obstacles_.end() ? x : first->x + 40;
    // The nearer of the two first: a car met before the row is passed where it is; a row met
    // first is driven through in its lane. Both at once when they are met together, the row
    // alone when no lane clears both (a car in the row's only lane is bumped aside).
    const float rowGap = first == obstacles_.end() ? 1e9f : first->x - first->halfX - (x + busHalfLength_);
    std::vector<Obstacle> near;
    for (const Obstacle& car : cars)
      if (car.gap < rowGap + kRowDepth) near.push_back(car);
    const bool carsFirst = !near.empty() && std::all_of(near.begin(), near.end(), [this, rowGap](const Obstacle& c) {
      return c.gap + 2 * c.halfX + 2 * busHalfLength_ < rowGap - kRowLead;
    });
    struct Pass {
      const std::vector<Obstacle>* traffic;
      float margin;
    };
    for (const Pass pass : {Pass{&near, kCarMargin}, Pass{&near, kCarMargin / 3}, Pass{nullptr, 0}}) {
      const std::vector<Obstacle>* traffic = pass.traffic;
      float best = z, bestCost = 1e9f;
      for (float c = -26; c <= 26; c += 0.5f) {
        bool clear = true;
        // Never across a car the bus is passing.
        for (const Obstacle& car : near)
          if (car.gap <= 0 && (c - car.z) * (z - car.z) < 0) clear = false;
        if (!(carsFirst && traffic))
          for (auto o = first; o != obstacles_.end() && o->x < rowEnd && clear; ++o)
            clear = std::fabs(c - o->z) > o->halfZ + busHalfWidth_ + kMargin;
        if (traffic)
          for (auto o = traffic->begin(); o != traffic->end() && clear; ++o)
            clear = std::fabs(c - o->z) > o->halfZ + busHalfWidth_ + pass.margin;
        // Through the row alone: as far from the cars as its lane allows.
        float cost = std::fabs(c - z);
        if (!traffic)
          for (const Obstacle& car : near) cost -= 4 * std::min(std::fabs(c - car.z), car.halfZ + busHalfWidth_ + kCarMargin);
        if (clear && cost < bestCost) {
          bestCost = cost;
          best = c;
        }
      }
      if (bestCost < 1e9f) {
        // Driving through the row alone, a car still ahead in that lane is waited for.
        if (!traffic)
          for (const Obstacle& car : near)
            if (car.gap > 0 && std::fabs(best - car.z) < car.halfZ + busHalfWidth_ + kMargin) *yield = true;
        return best;
      }
    }
    *yield = true;  // boxed in beside a car: let it go ahead
    return z;
  }

  // Where the front of the next row not yet passed stands (far away when none is left).
  float RowFront(float x) const {
    auto first = std::find_if(obstacles_.begin(), obstacles_.end(),
                              [this, x](const Obstacle& o) { return o.x + o.halfX > x - busHalfLength_ - kMargin; });
    if (first == obstacles_.end()) return 1e9f;
    const float rowEnd = first->x + 40;
    float front = 1e9f;
    for (auto o = first; o != obstacles_.end() && o->x < rowEnd; ++o) front = std::min(front, o->x - o->halfX);
    return front;
  }

  float throttle_;
  bool steer_;
  float lookahead_;
  float busHalfLength_ = 7.5f, busHalfWidth_ = 3.25f;  // the model's box, read at the start
  std::vector<Obstacle> obstacles_;
};

}  // namespace game::test
