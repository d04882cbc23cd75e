// UiSystem: routes pointer, wheel and navigation input to the UI trees. Pointer events are
// queued (from PlatformEvents or the calls below) and handled in the runtime's UiEvents phase;
// the topmost hit wins: canvases by sort order, then tree order (later siblings on top).
// Keyboard and gamepad move a focus between controls (Tab, arrows, D-pad; Enter/A submits).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vx {

class Canvas;
class GameObject;
class Selectable;
struct PlatformEvent;

class UiSystem {
 public:
  // Hooks into the current runtime's UiEvents phase (once per runtime; a new runtime starts
  // clean) and subscribes to PlatformEvents (once per process).
  static void EnsureInstalled();
  static void Reset();
  static void HandleEvent(const PlatformEvent& e);

  // Pointer input in window pixels, queued for the next UiEvents phase.
  static void PointerMove(Vec2 px);
  static void PointerDown(Vec2 px);
  static void PointerUp(Vec2 px);
  static void Wheel(float steps);  // at the last pointer position; positive scrolls up
  static void Click(Vec2 px) { PointerDown(px); PointerUp(px); }
  // Handles queued events and this frame's navigation keys (the UiEvents hook calls this).
  static void Process();

  // The topmost object under a window pixel that takes the pointer, or nullptr.
  static GameObject* Raycast(Vec2 px);
  // The control a press at px would operate (the hit object's nearest Selectable), or nullptr.
  static Selectable* SelectableAt(Vec2 px);
  // Root canvases that are active, in draw order (lowest sort order first).
  static std::vector<Canvas*> CanvasesInDrawOrder();
  static void CanvasesInDrawOrder(std::vector<Canvas*>& out);  // fills out (no allocation once it has grown)

  // Keyboard/gamepad focus.
  static Selectable* focused();
  static void SetFocus(Selectable* s, bool visible = true);
  static bool focusVisible();  // the highlight shows after keyboard or gamepad use
  static void Navigate(int dx, int dy);  // an arrow: dx, dy in {-1, 0, 1}, y up
  static void NavigateTab(bool backwards);
  static void Submit();
  // Controls that keyboard navigation can reach now: interactable, not covered by another
  // hit target at their centre, on the topmost canvas that has any.
  static std::vector<Selectable*> NavigationCandidates();
  // Arrow keys navigate (route scenes steer with them and may switch this off).
  static void SetArrowNavigation(bool on);
};

}  // namespace vx
