// ReplayButtons: the overview's "Watch again" and "Save replay" pair, shown while the trip just
// settled has a recording in this run and the rental panel, which takes the same place while a
// rental bus is booked for the next trip, is not shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class GameObject;
}

namespace game {

class ReplayButtons : public vx::Component {
 public:
  vx::Ref<vx::GameObject> row;          // the two buttons
  vx::Ref<vx::GameObject> rentalPanel;  // optional: the overview's rental panel

  void Update() override;  // shows the row while there is something to watch and room for it
  void Watch();           // plays it as a viewing
  void Save();            // writes it to <data folder>/replays/trip-N.json and says where

  // Builds the pair at the lower part of the overview's status panel `panel`.
  static ReplayButtons* Build(vx::GameObject* panel, vx::GameObject* rentalPanel);
};

}  // namespace game
