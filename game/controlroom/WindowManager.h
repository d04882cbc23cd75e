// WindowManager: the control room's tab row. Tab button i opens window i; slots of windows that
// are not built keep their index with no button and no panel.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Color.h"
#include "game/shell/Window.h"

namespace game {

class TextManager;

class WindowManager : public vx::Component {
 public:
  std::vector<vx::Ref<vx::Button>> windowButton;  // tab i opens window i; empty for an absent window
  std::vector<Window> windows;
  vx::Ref<vx::Animator> hologram;    // bool parameter "close"
  vx::Ref<vx::Animator> cameraAnim;  // bool parameter "garage"
  int currentWindow = 0;             // authored: the window shown first
  // Authored: the open tab's label colour besides its faded image, and the others' label colour.
  vx::Color activeTabLabel = vx::Color::RGBA8(56, 214, 255);
  vx::Color tabLabel = vx::Color::RGBA8(236, 242, 255);

  static constexpr int kOverview = 0, kStarMap = 1, kNews = 2, kPassengers = 3, kGarage = 4, kFinance = 5,
                       kMarketing = 6;

  void Start() override;       // binds the tabs, takes the text catalogue, veils the closed windows
  void SetRoom(int room);      // opens window `room`
  void SetWindow();            // shows window currentWindow, hides the others
  void Clear();                // what opening currentWindow brings
  void Hologram(bool on);      // "close" ← !on
  void Garage(bool show);      // "garage" ← show

 private:
  vx::Ref<TextManager> tm_;
  // Every window is built open so that its components start with the room; until the first
  // SetWindow the closed ones are veiled (invisible, not hit) instead of flashing stacked.
  std::vector<vx::Ref<vx::CanvasGroup>> veils_;
};

}  // namespace game
