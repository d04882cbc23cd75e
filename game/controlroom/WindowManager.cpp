// WindowManager: opening a window may rebuild the booking rows (new destination) or refresh the
// overview; tab opacity shows which window is open.
#include "game/controlroom/WindowManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controlroom/ControlRoomMainUI.h"
#include "game/controlroom/Controlroom.h"
#include "game/shell/Costpanel.h"
#include "game/shell/Retire.h"
#include "game/services/TextManager.h"
#include "game/starmap/MapPlanet.h"
#include "game/starmap/PassengerPanel.h"
#include "game/starmap/PassengerWindow.h"

namespace game {
namespace {

void SetButtonAlpha(vx::Button* button, float alpha) {
  if (!button) return;
  if (auto* img = button->GetComponent<vx::Image>()) img->SetAlpha(alpha);
}

void SetLabelColor(vx::Button* button, vx::Color c) {
  if (!button) return;
  if (auto* label = button->GetComponentInChildren<vx::Text>(true)) label->color = c;
}

}  // namespace

// Tab i gets a listener that opens window i, and windows standing open behind the current one are
// made invisible until SetWindow first runs.
void WindowManager::Start() {
  for (size_t i = 0; i < windowButton.size(); ++i) {
    vx::Log::Debug("i: ", i);
    if (vx::Button* b = windowButton[i].Get()) {
      // The listener runs long after the loop has ended, so it captures this per-tab copy by
      // value.
      const int room = static_cast<int>(i);
      b->onClick.AddListener([this, room] {
        currentWindow = room;
        SetWindow();
        Clear();
      });
    }
  }
  tm_ = TextManager::instance.Get();
  for (size_t i = 0; i < windows.size(); ++i) {
    vx::GameObject* p = windows[i].panel.Get();
    // The current window stays visible, and a panel that is already inactive needs no veil.
    if (!p || static_cast<int>(i) == currentWindow || !p->activeSelf()) continue;
    auto* veil = p->AddComponent<vx::CanvasGroup>();
    veil->alpha = 0;
    veil->interactable = false;
    veil->blocksRaycasts = false;
    veils_.push_back(veil);
  }
}

void WindowManager::SetRoom(int room) {
  currentWindow = room;
  SetWindow();
  Clear();
}

// Closes everything and resets every tab before opening one window, so it needs no record of which
// window was open before.
void WindowManager::SetWindow() {
  // Only the first call finds veils here; the list is emptied below, so later calls skip this
  // loop.
  for (auto& veil : veils_)
    if (vx::CanvasGroup* v = veil.Get()) {
      v->alpha = 1;  // lifted at once: the destruction waits for the end of the frame
      v->interactable = true;
      v->blocksRaycasts = true;
      vx::Destroy(v);
    }
  veils_.clear();
  for (auto& b : windowButton) {
    SetButtonAlpha(b.Get(), 1);
    SetLabelColor(b.Get(), tabLabel);
  }
  for (Window& w : windows) {
    w.focus = false;
    if (vx::GameObject* p = w.panel.Get()) p->SetActive(false);
  }
  // An index outside the list, such as 7 with seven windows, leaves every window closed and no tab
  // marked as open.
  if (currentWindow < 0 || currentWindow >= static_cast<int>(windows.size())) return;
  const auto i = static_cast<size_t>(currentWindow);
  // The two lists may differ in length, so a window without a tab entry still opens.
  if (i < windowButton.size()) {
    SetButtonAlpha(windowButton[i].Get(), 0.2f);
    SetLabelColor(windowButton[i].Get(), activeTabLabel);
  }
  vx::Log::Debug("window: ", currentWindow);
  windows[i].focus = true;
  if (vx::GameObject* p = windows[i].panel.Get()) p->SetActive(true);
}

// Reads currentWindow, so it must be set first; SetRoom and the tab listeners call this after
// SetWindow.
void WindowManager::Clear() {
  Retire(vx::GameObject::FindWithTag("infoPanel"));
  if (currentWindow == kPassengers) {
    Controlroom* room = vx::FindObjectOfType<Controlroom>(true);
    MapPlanet* target = room ? room->target.Get() : nullptr;
    PassengerWindow* pw = vx::FindObjectOfType<PassengerWindow>(true);
    // With lastPlanet 3 and a target id of 5 the rows are rebuilt; reopening the tab with the same
    // destination keeps them.
    if (target && pw && pw->lastPlanet != target->id) pw->Rebuild();
  }
  if (currentWindow == kOverview && !windows.empty())
    if (vx::GameObject* p = windows[0].panel.Get())
      if (auto* ui = p->GetComponentInChildren<ControlRoomMainUI>(true)) ui->OverviewText();
  if (currentWindow == kGarage) {
    Hologram(false);
    // This flag also records that the garage is open: going from tab 4 to 5 finds it true and
    // undoes the garage view, while going from 5 to 6 finds it false and leaves both animators
    // alone.
    Garage(true);
  } else if (vx::Animator* a = cameraAnim.Get(); a && a->GetBool("garage")) {
    // The garage left by another tab: as its own back button does, the camera comes back from
    // the bay and the hologram opens, or that window shows over the turning bus.
    Garage(false);
    Hologram(true);
  }
}

// The animator's parameter has the opposite sense, so true here sets "close" to false.
void WindowManager::Hologram(bool on) {
  if (vx::Animator* a = hologram.Get()) a->SetBool("close", !on);
}

void WindowManager::Garage(bool show) {
  if (vx::Animator* a = cameraAnim.Get()) a->SetBool("garage", show);
}

}  // namespace game
