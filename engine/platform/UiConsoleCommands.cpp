// Each command finds its control by path, refuses politely when it is missing or of another
// kind, and answers what the player would now see.
#include "engine/platform/UiConsoleCommands.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/AutomationConsole.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace vx {
namespace {

using json = nlohmann::json;

// Returns false so that a handler can refuse with a single return statement.
bool Fail(json& answer, std::string message) {
  answer["error"] = std::move(message);
  return false;
}

// Splits "PATH REST" at the last space: paths have no spaces, but the rest may (type).
bool SplitPathAndValue(const std::string& args, std::string& path, std::string& value, bool valueLast) {
  // With valueLast the last space splits, so "Menu/My Toggle on" gives "Menu/My Toggle" and "on".
  // The callers here all pass true; TypeText does its own split at the first space.
  size_t space = valueLast ? args.rfind(' ') : args.find(' ');
  if (space == std::string::npos) return false;
  path = args.substr(0, space);
  value = args.substr(space + 1);
  return !path.empty() && !value.empty();
}

bool ParseFloat(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  // strtof stops at the first character it cannot use, so "0.5x" fails on the end test. Empty text
  // would pass that test and needs its own. isfinite refuses "nan", "inf" and overflowing numbers
  // such as 1e50.
  return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

// On nullptr the error is already in the answer, so callers just return false.
template <class T> T* Control(const std::string& path, json& answer, const char* kind) {
  GameObject* go = AutomationConsole::ResolvePath(path);
  if (!go) {
    Fail(answer, "no object '" + path + "'");
    return nullptr;
  }
  T* control = go->GetComponent<T>();
  if (!control) Fail(answer, "'" + path + "' has no " + kind);
  return control;
}

bool Click(const std::string& args, json& answer) {
  if (args.empty()) return Fail(answer, "click needs a path");
  GameObject* go = AutomationConsole::ResolvePath(args);
  if (!go) return Fail(answer, "no object '" + args + "'");
  bool clicked = false;
  if (auto* button = go->GetComponent<Button>()) {
    // An inactive object is no command error: the answer says clicked false and the command
    // succeeds. A Button wins over a Toggle on the same object.
    clicked = go->activeInHierarchy() && button->Click();
  } else if (auto* toggle = go->GetComponent<Toggle>()) {
    clicked = go->activeInHierarchy() && toggle->IsInteractable();
    if (clicked) toggle->OnSubmit();
  } else {
    return Fail(answer, "'" + args + "' has no Button");
  }
  answer["clicked"] = clicked;
  return true;
}

bool SetToggle(const std::string& args, json& answer) {
  std::string path, value;
  if (!SplitPathAndValue(args, path, value, true) || (value != "on" && value != "off"))
    return Fail(answer, "usage: toggle PATH on|off");
  auto* toggle = Control<Toggle>(path, answer, "Toggle");
  if (!toggle) return false;
  // A toggle the player could not use now is left alone, and its present state is still answered
  // as a success.
  if (!toggle->gameObject()->activeInHierarchy() || !toggle->IsInteractable()) {
    answer["changed"] = false;
    answer["isOn"] = toggle->isOn();
    return true;
  }
  bool before = toggle->isOn();
  toggle->SetIsOn(value == "on");
  // Compared with the state read before, so switching on a toggle that is already on answers
  // false.
  answer["changed"] = before != toggle->isOn();
  answer["isOn"] = toggle->isOn();
  return true;
}

bool SetSlider(const std::string& args, json& answer) {
  std::string path, value;
  float v = 0;
  if (!SplitPathAndValue(args, path, value, true) || !ParseFloat(value, v)) return Fail(answer, "usage: slider PATH VALUE");
  auto* slider = Control<Slider>(path, answer, "Slider");
  if (!slider) return false;
  if (slider->gameObject()->activeInHierarchy() && slider->IsInteractable()) slider->SetValue(v);
  // Read back from the slider, so a script sees the value it really holds, also when the control
  // was not usable and nothing was set.
  answer["value"] = slider->value();
  return true;
}

bool TypeText(const std::string& args, json& answer) {
  std::string path, value;
  // The first space splits here because the text may contain spaces: "Name Ann Lee" types "Ann
  // Lee" into Name. Without a space substr takes everything as the path and the value is empty,
  // which clears the field.
  size_t space = args.find(' ');
  path = args.substr(0, space);
  value = space == std::string::npos ? "" : args.substr(space + 1);
  if (path.empty()) return Fail(answer, "usage: type PATH TEXT");
  auto* field = Control<InputField>(path, answer, "InputField");
  if (!field) return false;
  if (!field->gameObject()->activeInHierarchy() || !field->IsInteractable())
    return Fail(answer, "'" + path + "' does not take input now");
  // The text is set between activation and deactivation, the order in which a player would edit
  // the field.
  field->ActivateInputField();
  field->SetText(value);
  field->DeactivateInputField();  // the player pressed Enter
  answer["text"] = field->text();
  return true;
}

bool ReadText(const std::string& args, json& answer) {
  if (args.empty()) return Fail(answer, "text needs a path");
  GameObject* go = AutomationConsole::ResolvePath(args);
  if (!go) return Fail(answer, "no object '" + args + "'");
  if (auto* text = go->GetComponent<Text>()) {
    answer["text"] = text->text;
  } else if (auto* field = go->GetComponent<InputField>()) {
    answer["text"] = field->text();
  } else if (auto* child = go->GetComponentInChildren<Text>(true)) {
    answer["text"] = child->text;  // a button's label
  } else {
    return Fail(answer, "'" + args + "' has no Text");
  }
  answer["active"] = go->activeInHierarchy();
  return true;
}

bool Key(const std::string& args, json& answer) {
  std::string name, state;
  if (!SplitPathAndValue(args, name, state, true) || (state != "down" && state != "up"))
    return Fail(answer, "usage: key NAME down|up");
  // Each command passes on one state, so a full key press takes a "down" and a later "up".
  Input::SetKey(name, state == "down");
  answer["key"] = name;
  answer["down"] = state == "down";
  return true;
}

bool Axis(const std::string& args, json& answer) {
  std::string name, value;
  if (!SplitPathAndValue(args, name, value, true)) return Fail(answer, "usage: axis NAME VALUE|off");
  // Tested before ParseFloat, which would refuse the word. The null in the answer marks that no
  // override is set.
  if (value == "off") {
    Input::ClearAxisOverride(name);
    answer["axis"] = name;
    answer["value"] = nullptr;
    return true;
  }
  float v = 0;
  // The range test alone would let NaN through, since both comparisons are false for it;
  // ParseFloat has already refused it.
  if (!ParseFloat(value, v) || v < -1 || v > 1) return Fail(answer, "axis value must be -1..1 or off");
  Input::SetAxisOverride(name, v);
  answer["axis"] = name;
  answer["value"] = v;
  return true;
}

bool Tilt(const std::string& args, json& answer) {
  // There is no name to split off: the whole argument is "off" or the number, so "0.5 1" is
  // refused.
  if (args == "off") {
    Input::ClearTiltOverride();
    answer["tilt"] = nullptr;
    return true;
  }
  float v = 0;
  if (!ParseFloat(args, v) || v < -1 || v > 1) return Fail(answer, "usage: tilt X (-1..1) or tilt off");
  Input::SetTiltOverride(v);
  answer["tilt"] = v;
  return true;
}

bool Screenshot(const std::string& args, json& answer) {
  if (args.empty()) return Fail(answer, "screenshot needs a file name");
  App* app = AutomationConsole::CurrentApp();
  if (!app) return Fail(answer, "no app");
  std::string error;
  // The backend's own message becomes the answer's error, for instance in a headless run, which
  // has no picture to write.
  if (!app->backend().Screenshot(args, &error)) return Fail(answer, error);
  answer["file"] = args;
  answer["width"] = app->backend().Width();
  answer["height"] = app->backend().Height();
  return true;
}

}  // namespace

void RegisterUiConsoleCommands() {
  // The key, axis and tilt handlers all work through Input, so it is set up before they are
  // registered.
  Input::EnsureInstalled();
  AutomationConsole::RegisterCommand("click", Click);
  AutomationConsole::RegisterCommand("toggle", SetToggle);
  AutomationConsole::RegisterCommand("slider", SetSlider);
  AutomationConsole::RegisterCommand("type", TypeText);
  AutomationConsole::RegisterCommand("text", ReadText);
  AutomationConsole::RegisterCommand("key", Key);
  AutomationConsole::RegisterCommand("axis", Axis);
  AutomationConsole::RegisterCommand("tilt", Tilt);
  AutomationConsole::RegisterCommand("screenshot", Screenshot);
}

}  // namespace vx
