// Toggle: the value, its report and the group rule.
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace vx {

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ApplyGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  // The group switches the others off first, so listeners see a consistent group.
  if (on)
    if (ToggleGroup* g = group_.Get()) g->NotifyOn(this);
  onValueChanged.Invoke(on);
}

void Toggle::Activate() {
  if (!IsInteractable()) return;
  ToggleGroup* g = group_.Get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::ApplyGraphic() {
  if (Graphic* gr = graphic.Get()) gr->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    if (isOn_) group->NotifyOn(this);
  }
}

ToggleGroup* Toggle::group() const { return group_.Get(); }

}  // namespace vx
