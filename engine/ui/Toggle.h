// Toggle: an on/off control. Every change of isOn — a click or SetIsOn from code — runs
// onValueChanged synchronously; setting the value it already has runs nothing.
#pragma once

#include "engine/ui/UiKind.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace vx {

class ToggleGroup;

class Toggle final : public Selectable {
 public:
  Toggle() { SetKindTag(static_cast<uint8_t>(UiKind::Toggle)); }
  UiEvent<bool> onValueChanged;
  Ref<Graphic> graphic;  // the check mark: enabled while on
  bool drawBox = true;   // the drawing code draws a check box at the left edge

  bool isOn() const { return isOn_; }
  // Changes the value and reports it (also when called by code); no report when unchanged.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // Joins a group (nullptr leaves it); at most one toggle of a group is on.
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const;

  void OnPointerClick(Vec2) override { Activate(); }
  void OnSubmit() override { Activate(); }
  void OnDestroy() override { SetGroup(nullptr); }

 private:
  void Activate();
  void ApplyGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace vx
