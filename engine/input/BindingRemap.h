// BindingRemap: the player's remapping of the bindings table. Each remappable action has one
// key and one gamepad button of the player's choice (its first entry in the table; the other
// entries, such as the arrow keys, stay). The choices are kept as settings keys
// "Binding_<action>_key" / "Binding_<action>_pad"; a stored name that names no key or button
// reads as the default and is written back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBindings.h"

namespace vx {

class BindingRemap {
 public:
  enum class Slot { Key, Pad };
  // "Vertical+" (thrust forward), "Vertical-" (back), "Horizontal-" (steer left),
  // "Horizontal+" (steer right), "Pause".
  static const std::vector<std::string>& Actions();

  // The action's key (SDL key name) or pad button (SDL button name); empty for an unknown action.
  static std::string Get(const InputBindings& table, std::string_view action, Slot slot);
  // Replaces the action's chosen key or button; the emulated tilt's keys follow the steering
  // keys. False (nothing changed) for an unknown action or a name that is no key/button.
  static bool Set(InputBindings& table, std::string_view action, Slot slot, const std::string& name);
  // The other actions sharing a key or button with this one: this one's choice among their
  // entries, or their choice among this one's.
  static std::vector<std::string> Conflicts(const InputBindings& table, std::string_view action, Slot slot);

  // The SDL name of a key from any spelling of it ("left ctrl" → "Left Ctrl"); empty if unknown.
  static std::string KeyName(std::string_view anyCase);
  static bool IsPadButton(std::string_view name);

  static std::string PrefKey(std::string_view action, Slot slot);
  // The defaults with the stored choices over them; bad stored names are rewritten.
  static InputBindings Load();
  // Stores the table's choices and makes it the one Input reads.
  static void Store(const InputBindings& table);
  // Back to the defaults, stored and in use.
  static void ResetToDefaults();
  // Load() made the table Input reads (at start).
  static void LoadIntoInput();
};

}  // namespace vx
