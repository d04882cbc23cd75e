// NewsEventType: one news event in force and the planet conditions it sets.
#pragma once

namespace game {

struct NewsEventType {
  int planetId = 0;
  int eventType = 0;
  int unemployment = 0;
  int crime = 0;
  int policePresence = 0;
  int conflict = 0;

  template <class V> void VisitFields(V&& v) {
    v("planetId", planetId);
    v("eventType", eventType);
    v("unemployment", unemployment);
    v("crime", crime);
    v("policePresence", policePresence);
    v("conflict", conflict);
  }
  bool operator==(const NewsEventType&) const = default;
};

}  // namespace game
