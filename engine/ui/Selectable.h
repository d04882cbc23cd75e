// Selectable: the base of controls the player operates (Button, Toggle, Slider, Scrollbar,
// InputField): interactivity, hover/press/focus state and the tint colours of each state.
// UiSystem calls the pointer and navigation handlers; positions are canvas units.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace vx {

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted = Color::RGBA8(235, 242, 255);
  Color pressed = Color::RGBA8(190, 200, 215);
  Color selected = Color::RGBA8(225, 235, 255);
  Color disabled = Color::RGBA8(160, 160, 160, 128);
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class MoveDirection { Left, Right, Up, Down };

class Selectable : public Component {
 public:
  bool interactable = true;
  bool raycastTarget = true;  // false: the pointer passes through this control
  ColorBlock colors;

  void SetInteractable(bool on) { interactable = on; }
  // Interactable, enabled, active, and no CanvasGroup above forbids it.
  bool IsInteractable() const;
  SelectionState state() const;
  // The tint for the graphic on this object in the current state.
  Color CurrentTint() const;
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }

  // Handlers (UiSystem calls them; positions in canvas units).
  virtual void OnPointerEnter() { hovered_ = true; }
  virtual void OnPointerExit() { hovered_ = false; }
  virtual void OnPointerDown(Vec2) { pressed_ = true; }
  virtual void OnPointerUp(Vec2) { pressed_ = false; }
  virtual void OnPointerClick(Vec2) {}
  // Enter / gamepad A on the focused control.
  virtual void OnSubmit() {}
  // Arrow keys on the focused control; true when the control used them (a slider's value).
  virtual bool OnMove(MoveDirection) { return false; }
  virtual void OnFocus() {}
  virtual void OnBlur() {}
  void CancelPress() { pressed_ = false; }

  void OnDisable() override;

 private:
  bool hovered_ = false, pressed_ = false;
};

// Controls that follow the pointer while it is held (sliders, scrollbars, scroll views).
class PointerDragHandler {
 public:
  virtual ~PointerDragHandler() = default;
  virtual void OnBeginDrag(Vec2 /*canvasPos*/) {}
  virtual void OnDrag(Vec2 canvasPos, Vec2 canvasDelta) = 0;
  virtual void OnEndDrag(Vec2 /*canvasPos*/) {}
  // False: a press on a child button is kept instead of turning into a drag of this handler.
  virtual bool StealsPressAfterThreshold() const { return true; }
};

}  // namespace vx
