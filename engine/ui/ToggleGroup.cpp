// ToggleGroup: members by checked handle, so a destroyed toggle simply drops out.
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace vx {

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r.Get() == t || !r; });
}

void ToggleGroup::NotifyOn(Toggle* on) {
  auto members = toggles_;  // listeners may join or leave the group
  for (auto& r : members)
    if (Toggle* t = r.Get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->isOn()) return t;
  return nullptr;
}

}  // namespace vx
