// InputBindings: the default table and its Markdown rendering.
#include "engine/input/InputBindings.h"

#include <sstream>

namespace vx {

// Holds the default bindings and the current table, looks entries up by name and prints a table as
// Markdown. The current table starts as a copy of the defaults, and SetCurrent replaces its
// contents, so Default() stays unchanged for resets and fallbacks. Lookups return pointers into
// the table they search, so use them at once and do not keep them across SetCurrent.
const AxisBinding* InputBindings::FindAxis(const std::string& name) const {
  for (const auto& a : axes)
    if (a.name == name) return &a;
  return nullptr;
}

// Names match exactly, including case; null tells the caller that no such button is bound.
const ButtonBinding* InputBindings::FindButton(const std::string& name) const {
  for (const auto& b : buttons)
    if (b.name == name) return &b;
  return nullptr;
}

const InputBindings& InputBindings::Default() {
  // Built once, on first use. The first key and pad button of each list are the ones a remapping
  // replaces, so their order matters.
  static const InputBindings table = [] {
    InputBindings b;
    b.axes = {
        {.name = "Horizontal", .negativeKeys = {"A", "Left"}, .positiveKeys = {"D", "Right"},
         .padAxis = "leftx", .padNegative = {"dpleft"}, .padPositive = {"dpright"}},
        {.name = "Vertical", .negativeKeys = {"S", "Down"}, .positiveKeys = {"W", "Up"},
         .padAxis = "lefty", .invertPad = true, .padNegative = {"dpdown"}, .padPositive = {"dpup"}},
    };
    // One input may serve several buttons: Escape is both Cancel and Pause, and pad "a" is both
    // Fire1 and Submit.
    b.buttons = {
        {.name = "Fire1", .keys = {"Space", "Left Ctrl"}, .mouseButtons = {0}, .padButtons = {"a"}},
        {.name = "Fire2", .keys = {"Left Alt"}, .mouseButtons = {2}, .padButtons = {"b"}},
        {.name = "Fire3", .keys = {"Left Shift"}, .mouseButtons = {1}, .padButtons = {"x"}},
        {.name = "Submit", .keys = {"Return", "Keypad Enter"}, .padButtons = {"a"}},
        {.name = "Cancel", .keys = {"Escape"}, .padButtons = {"b"}},
        {.name = "Pause", .keys = {"Escape"}, .padButtons = {"start"}},
    };
    b.tilt.leftKeys = {"A", "Q", "Left"};  // A/D steer in every mode, tilt emulated or not
    b.tilt.rightKeys = {"D", "E", "Right"};
    return b;
  }();
  return table;
}

namespace {
// Created on first use from Default(), so it is ready whichever caller comes first.
InputBindings& CurrentTable() {
  static InputBindings table = InputBindings::Default();
  return table;
}
}  // namespace

const InputBindings& InputBindings::Current() { return CurrentTable(); }
// Copies the table, so later changes to the caller's own do not reach Input.
void InputBindings::SetCurrent(const InputBindings& table) { CurrentTable() = table; }

namespace {
// The separator goes in only once the output has text, so there is none at the front. An empty
// list becomes a dash to keep the table cell filled.
std::string Join(const std::vector<std::string>& names, const char* sep = ", ") {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : sep) + ("`" + n + "`");
  return out.empty() ? "–" : out;
}
const char* MouseName(int b) { return b == 0 ? "left" : b == 1 ? "middle" : "right"; }
}  // namespace

// Each row must fill the same four columns as the header. Axes and the tilt have no mouse binding,
// so they print a dash there.
std::string BindingsMarkdown(const InputBindings& bindings) {
  std::ostringstream md;
  md << "| control | keyboard | mouse | gamepad |\n|---|---|---|---|\n";
  for (const auto& a : bindings.axes) {
    md << "| axis " << a.name << " | " << Join(a.negativeKeys, " / ") << " (−), "
       << Join(a.positiveKeys, " / ") << " (+) | – | ";
    // An axis without a stick lists only its pad buttons.
    if (!a.padAxis.empty()) md << "stick `" << a.padAxis << "`, ";
    md << Join(a.padNegative) << " (−), " << Join(a.padPositive) << " (+) |\n";
  }
  for (const auto& b : bindings.buttons) {
    std::string mouse;
    for (int m : b.mouseButtons) mouse += (mouse.empty() ? "" : ", ") + std::string(MouseName(m));
    md << "| button " << b.name << " | " << Join(b.keys) << " | " << (mouse.empty() ? "–" : mouse)
       << " | " << Join(b.padButtons) << " |\n";
  }
  const auto& t = bindings.tilt;
  md << "| tilt (emulated gravity, up to " << t.maxAngleDeg << "°) | " << Join(t.leftKeys, " / ")
     << " (left), " << Join(t.rightKeys, " / ") << " (right) | – | stick `" << t.padAxis << "` |\n";
  return md.str();
}

}  // namespace vx
