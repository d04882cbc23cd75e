// ControlsOptions: capture, conflicts and storage of the remapped bindings.
#include "game/frontend/ControlsOptions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/shell/GameText.h"

namespace game {
namespace {
// Turns a single key or pad press into a new binding for one action. StartCapture notes the
// action, slot and frame, and Update then polls until Finish stores an accepted name or
// CancelCapture gives up. Refresh rewrites the row labels after each of these steps. A non-empty
// captureAction_ is what marks a capture as running, while these file-level variables let the
// static CaptureInProgress answer without an instance.
uint64_t gLastCaptureFrame = 0;
// Without this flag, frames 0 and 1 would count as part of a capture, because gLastCaptureFrame
// starts at 0.
bool gEverCaptured = false;
using vx::BindingRemap;
}  // namespace

bool ControlsOptions::CaptureInProgress() {
  // If Update last ran a capture in frame 120, this stays true through frame 121 and turns false
  // in 122.
  return gEverCaptured && vx::Time::frameCount() <= gLastCaptureFrame + 1;
}

void ControlsOptions::Start() { Refresh(); }

void ControlsOptions::StartCapture(const std::string& action, BindingRemap::Slot slot) {
  // A second call during a capture simply replaces the first, since only one action and slot are
  // held.
  captureAction_ = action;
  captureSlot_ = slot;
  captureStartFrame_ = vx::Time::frameCount();
  gEverCaptured = true;
  gLastCaptureFrame = captureStartFrame_;
  Refresh();
}

void ControlsOptions::CancelCapture() {
  captureAction_.clear();
  Refresh();
}

void ControlsOptions::Update() {
  if (!capturing()) return;
  // Stamped before the returns below, so the frame that ends the capture is counted too.
  gLastCaptureFrame = vx::Time::frameCount();
  // The press that started the capture (Return on the button) is not its answer.
  if (vx::Time::frameCount() <= captureStartFrame_) return;
  const std::string key = vx::Input::KeyPressedThisFrame();
  // Tested before the slot is looked at, so Escape also cancels a pad capture and can't be bound
  // to an action here.
  if (key == "escape") {
    CancelCapture();
    return;
  }
  if (captureSlot_ == BindingRemap::Slot::Key) {
    if (!key.empty()) Finish(BindingRemap::KeyName(key));
  } else {
    const std::string button = vx::Input::PadButtonPressedThisFrame();
    if (!button.empty()) Finish(button);
  }
}

void ControlsOptions::Finish(const std::string& name) {
  // This is a copy, so a rejected name leaves the table in use untouched.
  vx::InputBindings table = vx::InputBindings::Current();
  // A key the game has no name for keeps the capture waiting.
  if (!BindingRemap::Set(table, captureAction_, captureSlot_, name)) return;
  BindingRemap::Store(table);
  // Cleared before Refresh, which would otherwise still show the waiting prompt instead of the new
  // name.
  captureAction_.clear();
  Refresh();
}

void ControlsOptions::ResetToDefaults() {
  // A reset also ends a running capture, so the next press isn't taken as a binding.
  captureAction_.clear();
  BindingRemap::ResetToDefaults();
  Refresh();
}

void ControlsOptions::Refresh() {
  const vx::InputBindings& table = vx::InputBindings::Current();
  for (Row& r : rows) {
    for (BindingRemap::Slot slot : {BindingRemap::Slot::Key, BindingRemap::Slot::Pad}) {
      vx::Button* b = slot == BindingRemap::Slot::Key ? r.key : r.pad;
      if (!b) continue;
      vx::Text* label = b->gameObject()->GetComponentInChildren<vx::Text>();
      if (!label) continue;
      const bool waiting = capturing() && captureAction_ == r.action && captureSlot_ == slot;
      const std::string name = BindingRemap::Get(table, r.action, slot);
      label->text = waiting ? Txt(slot == BindingRemap::Slot::Key ? "ctl_pressKey" : "ctl_pressButton")
                            : (name.empty() ? "–" : name);
    }
    if (r.conflict) {
      // Collected over both slots, so an action that shares the key and the pad button is named
      // once.
      std::string with;
      for (BindingRemap::Slot slot : {BindingRemap::Slot::Key, BindingRemap::Slot::Pad})
        for (const std::string& other : BindingRemap::Conflicts(table, r.action, slot))
          if (with.find(Txt(ActionTextId(other))) == std::string::npos)
            with += (with.empty() ? "" : ", ") + Txt(ActionTextId(other));
      r.conflict->text = with.empty() ? "" : Txt("ctl_conflict") + " " + with;
    }
  }
}

}  // namespace game
