// ControlsOptions: the key and gamepad remapping of the options window — one row per action
// with its key and its pad button; pressing either waits for the next key or pad button
// pressed, which becomes the binding (Escape cancels). Rows sharing a key or button say so.
// Stored at once in the settings file; "reset" returns to the defaults.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/BindingRemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ControlsOptions : public vx::Component {
 public:
  struct Row {
    std::string action;
    vx::Button* key = nullptr;
    vx::Button* pad = nullptr;
    vx::Text* conflict = nullptr;
  };
  std::vector<Row> rows;  // built by the window, one per BindingRemap::Actions()

  void Start() override;   // labels from the table in use
  void Update() override;  // the capture
  void StartCapture(const std::string& action, vx::BindingRemap::Slot slot);
  void CancelCapture();
  void ResetToDefaults();
  void Refresh();
  bool capturing() const { return !captureAction_.empty(); }
  // True while any capture runs or ended this frame or the one before: the pause key the
  // player is binding must not also toggle the pause.
  static bool CaptureInProgress();
  // The text id of an action's name ("ctl_Vertical+" …).
  static std::string ActionTextId(const std::string& action) { return "ctl_" + action; }

 private:
  void Finish(const std::string& name);
  std::string captureAction_;
  vx::BindingRemap::Slot captureSlot_ = vx::BindingRemap::Slot::Key;
  uint64_t captureStartFrame_ = 0;
};

}  // namespace game
