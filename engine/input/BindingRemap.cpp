// BindingRemap: the remappable actions over the table, key-name checks, and storage.
#include "engine/input/BindingRemap.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace vx {
namespace {

// Rebinds a fixed set of actions by rewriting the first entry of the matching list in an
// InputBindings table. Find turns an action name into pointers to that table's key and pad lists,
// and Get, Set and Conflicts work through those pointers. Load starts from the defaults and puts
// each stored name through Set, so stored text meets the same name check as a new choice. Set
// touches only the table it is given; Store, ResetToDefaults and LoadIntoInput are the steps that
// hand a table to InputBindings::SetCurrent.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The SDL names of the keys a player can bind.
const std::vector<std::string>& KnownKeys() {
  // Built once, on first use. The spelling here is the one KeyName returns and Set writes into
  // tables, so a key absent from this list cannot be bound.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (char c = 'A'; c <= 'Z'; ++c) k.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) k.emplace_back(1, c);
    for (int i = 1; i <= 12; ++i) k.push_back("F" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) k.push_back("Keypad " + std::to_string(i));
    for (const char* n : {"Space", "Return", "Escape", "Tab", "Backspace", "Left", "Right", "Up", "Down", "Left Ctrl",
                          "Right Ctrl", "Left Shift", "Right Shift", "Left Alt", "Right Alt", "Keypad Enter",
                          "Keypad +", "Keypad -", "Keypad *", "Keypad /", "Keypad .", "Home", "End", "PageUp",
                          "PageDown", "Insert", "Delete", "CapsLock", ",", ".", "/", ";", "'", "[", "]", "\\", "-",
                          "=", "`"})
      k.emplace_back(n);
    return k;
  }();
  return keys;
}

const std::vector<std::string>& KnownPadButtons() {
  static const std::vector<std::string> b{"a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick",
                                          "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright",
                                          "misc1", "paddle1", "paddle2", "paddle3", "paddle4", "touchpad"};
  return b;
}

// The table entries behind one action.
struct Entries {
  // Both point into the table given to Find, so they hold only while that table lives and its axes
  // and buttons are not resized. Null means the action has no entry.
  std::vector<std::string>* keys = nullptr;
  std::vector<std::string>* pad = nullptr;
};
// An axis action is the axis name plus a sign: "Vertical+" splits into "Vertical" and '+', which
// selects positiveKeys and padPositive. Pause is a button and has no sign, so it is handled first.
Entries Find(InputBindings& t, std::string_view action) {
  if (action == "Pause") {
    for (auto& b : t.buttons)
      if (b.name == "Pause") return {&b.keys, &b.padButtons};
    return {};
  }
  // back() on an empty view is undefined, and a lone sign would leave no axis name.
  if (action.size() < 2) return {};
  const std::string axis(action.substr(0, action.size() - 1));
  const char sign = action.back();
  for (auto& a : t.axes)
    if (a.name == axis) {
      if (sign == '+') return {&a.positiveKeys, &a.padPositive};
      if (sign == '-') return {&a.negativeKeys, &a.padNegative};
    }
  return {};
}
// Find alone would accept a signed name for whatever axis the table holds; this check limits
// callers to the actions listed in Actions().
bool Known(std::string_view action) {
  const auto& a = BindingRemap::Actions();
  return std::find(a.begin(), a.end(), action) != a.end();
}
std::vector<std::string>* List(const Entries& e, BindingRemap::Slot slot) {
  return slot == BindingRemap::Slot::Key ? e.keys : e.pad;
}
// Compares without regard to case, so "left ctrl" matches "Left Ctrl".
bool Contains(const std::vector<std::string>& list, const std::string& name) {
  const std::string l = Lower(name);
  return std::any_of(list.begin(), list.end(), [&](const std::string& n) { return Lower(n) == l; });
}

}  // namespace

const std::vector<std::string>& BindingRemap::Actions() {
  static const std::vector<std::string> a{"Vertical+", "Vertical-", "Horizontal-", "Horizontal+", "Pause"};
  return a;
}

// Compares lower-case forms but returns the listed spelling, so "SPACE" gives "Space".
std::string BindingRemap::KeyName(std::string_view anyCase) {
  std::string l = Lower(anyCase);
  // "Enter" is accepted as another name for "Return"; Input's own Lower folds the two in the same
  // way.
  if (l == "enter") l = "return";
  for (const auto& k : KnownKeys())
    if (Lower(k) == l) return k;
  return "";
}

// Unlike KeyName this is an exact match: "dpup" passes, "DPUP" does not.
bool BindingRemap::IsPadButton(std::string_view name) {
  const auto& b = KnownPadButtons();
  return std::find(b.begin(), b.end(), name) != b.end();
}

std::string BindingRemap::Get(const InputBindings& table, std::string_view action, Slot slot) {
  if (!Known(action)) return "";
  // Find takes a mutable table because Set writes through its result. Here the list is only read,
  // so the cast changes nothing.
  const std::vector<std::string>* list = List(Find(const_cast<InputBindings&>(table), action), slot);
  return list && !list->empty() ? list->front() : "";
}

bool BindingRemap::Set(InputBindings& table, std::string_view action, Slot slot, const std::string& name) {
  if (!Known(action)) return false;
  // The name is checked before the table is touched, so a refused name leaves it as it was.
  const std::string canonical = slot == Slot::Key ? KeyName(name) : (IsPadButton(name) ? name : "");
  if (canonical.empty()) return false;
  std::vector<std::string>* list = List(Find(table, action), slot);
  if (!list) return false;
  // Kept before the overwrite, because the tilt keys below are searched for the key being
  // replaced.
  const std::string old = list->empty() ? "" : list->front();
  if (list->empty()) list->push_back(canonical);
  else list->front() = canonical;
  // A key the action also had further down the list would now be there twice.
  for (size_t i = list->size(); i-- > 1;)
    if (Lower((*list)[i]) == Lower(canonical)) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
  // Steering keys also drive the emulated tilt, which has its own lists. With the defaults,
  // setting "Horizontal-" to "Left" first turns the left tilt keys A, Q, Left into Left, Q, Left.
  if (slot == Slot::Key && (action == "Horizontal-" || action == "Horizontal+")) {
    std::vector<std::string>& tilt = action == "Horizontal-" ? table.tilt.leftKeys : table.tilt.rightKeys;
    auto it = std::find(tilt.begin(), tilt.end(), old);
    if (it != tilt.end()) *it = canonical;
    else tilt.insert(tilt.begin(), canonical);
    // Drops later copies of the new key and keeps the first, so Left, Q, Left ends as Left, Q.
    // Walking from the back keeps the indexes still to be visited valid after an erase.
    for (size_t i = tilt.size(); i-- > 1;)
      if (tilt[i] == canonical && static_cast<size_t>(std::find(tilt.begin(), tilt.end(), canonical) - tilt.begin()) < i)
        tilt.erase(tilt.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return true;
}

// Compares within one slot and only against the other remappable actions, so a key shared with
// Fire1 or Submit is not reported. If Pause is set to "Up" in the default table, it conflicts with
// "Vertical+", whose keys are W and Up; asking from "Vertical+" finds the same pair through the
// second test.
std::vector<std::string> BindingRemap::Conflicts(const InputBindings& table, std::string_view action, Slot slot) {
  std::vector<std::string> out;
  const std::string mine = Get(table, action, slot);
  if (mine.empty()) return out;
  const std::vector<std::string>* myList = List(Find(const_cast<InputBindings&>(table), action), slot);
  for (const auto& other : Actions()) {
    if (other == action) continue;
    const std::vector<std::string>* list = List(Find(const_cast<InputBindings&>(table), other), slot);
    const std::string theirs = Get(table, other, slot);
    // Either way round: my choice among their entries, or theirs among mine.
    if ((list && Contains(*list, mine)) || (myList && !theirs.empty() && Contains(*myList, theirs))) out.push_back(other);
  }
  return out;
}

// The sign stays in the key, as in "Binding_Vertical+_key". Load, Store and ResetToDefaults must
// agree on this form, or saved choices are no longer found.
std::string BindingRemap::PrefKey(std::string_view action, Slot slot) {
  return "Binding_" + std::string(action) + (slot == Slot::Key ? "_key" : "_pad");
}

InputBindings BindingRemap::Load() {
  InputBindings table = InputBindings::Default();
  for (const auto& action : Actions())
    for (Slot slot : {Slot::Key, Slot::Pad}) {
      const std::string key = PrefKey(action, slot);
      // With nothing stored, the default already in the table stands.
      if (!PlayerPrefs::HasKey(key)) continue;
      const std::string stored = PlayerPrefs::GetString(key, "\x01");
      if (Set(table, action, slot, stored)) continue;
      const std::string fallback = Get(InputBindings::Default(), action, slot);
      Log::Warning("Settings: ", key, " names no ", slot == Slot::Key ? "key" : "gamepad button", "; back to \"",
                   fallback, "\"");
      // Writing the default back means the next Load finds a valid name and does not warn again.
      PlayerPrefs::SetString(key, fallback);
    }
  return table;
}

// Saves only the first entry of each list. Load takes everything else from the defaults, so other
// edits to the table last only as long as it stays current.
void BindingRemap::Store(const InputBindings& table) {
  for (const auto& action : Actions())
    for (Slot slot : {Slot::Key, Slot::Pad}) PlayerPrefs::SetString(PrefKey(action, slot), Get(table, action, slot));
  InputBindings::SetCurrent(table);
}

// Deletes the stored choices instead of writing the default names, so later loads follow whatever
// Default() holds.
void BindingRemap::ResetToDefaults() {
  for (const auto& action : Actions())
    for (Slot slot : {Slot::Key, Slot::Pad}) PlayerPrefs::DeleteKey(PrefKey(action, slot));
  InputBindings::SetCurrent(InputBindings::Default());
}

void BindingRemap::LoadIntoInput() { InputBindings::SetCurrent(Load()); }

}  // namespace vx
