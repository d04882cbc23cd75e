// RentPremiumBus: the rental offer of the booking window — two larger buses for the next trip,
// shown once per visit when the small own bus is nearly full, and only after the third
// control-room tutorial. The choice is recorded here; the rent is charged at the settlement.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class InfoConfirm;
class TextManager;

class RentPremiumBus : public vx::Component {
 public:
  vx::Ref<vx::Text> txtBus1, txtBus2;
  vx::Ref<vx::Text> txtHeadline;
  vx::Ref<InfoConfirm> confirmWindow;
  vx::Ref<TextManager> tm;
  vx::Ref<vx::Animator> anim;  // bool parameter "open"
  bool locked = false;         // opened in this visit

  static constexpr const char* kUnlockTutorial = "TutorialControlroom3";

  void Start() override;
  void SetText();
  void Open();
  void Close();
  void RentBus(int nr);
  bool isOpen() const;
};

}  // namespace game
