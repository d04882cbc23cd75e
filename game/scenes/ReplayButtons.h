// ReplayButtons: the overview's "Watch again" and "Save replay" pair, shown while the trip just
// settled has a recording in this run. The component sits on the pair's row and decides at its
// start, once the route scene (which hands the recording over as it ends) has gone.
#pragma once

#include "engine/core/Component.h"

namespace vx {
class GameObject;
}

namespace game {

class ReplayButtons : public vx::Component {
 public:
  void Start() override;  // the row shows only with a recording of the company's last trip
  void Watch();           // plays it as a viewing
  void Save();            // writes it to <data folder>/replays/trip-N.json and says where

  // Builds the pair at the lower part of the overview's status panel `panel`.
  static ReplayButtons* Build(vx::GameObject* panel);
};

}  // namespace game
