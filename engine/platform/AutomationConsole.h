// AutomationConsole: runs a script of one command per line against the running game and
// answers each with exactly one JSON object on one line ({"ok": true, ...} or {"ok": false,
// "error": "line N: ..."}). A bad line never ends the run. The engine's commands are wait,
// frames, scene, load, find, list, call, prefs and quit; game code adds its own.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace vx {

class App;
class GameObject;

// A handler gets the text after the command word and fills `answer` (a JSON object; "ok" is
// added by the console). Return false and set answer["error"] when the command fails.
using ConsoleHandler = std::function<bool(const std::string& args, nlohmann::json& answer)>;

class AutomationConsole {
 public:
  explicit AutomationConsole(App& app);

  // Commands registered here are known to every console; a name may be registered again.
  static void RegisterCommand(const std::string& name, ConsoleHandler handler);
  // An object by name (searched through the whole tree, inactive ones too) or by a
  // '/'-separated path of names from a root object; active and persistent scenes.
  static GameObject* ResolvePath(const std::string& path);
  // The App the console drives (handlers that need to advance frames use it).
  static App* CurrentApp();

  // Runs every line of `in`, writing answers to `out`. Returns when the script ends or quits.
  void Run(std::istream& in, std::ostream& out);
  // Runs one line; false when the line asked to quit. Empty lines and '#' comments answer nothing.
  bool RunLine(const std::string& line, int lineNumber, std::ostream& out);
  // Frames a `load` waits for its scene before it gives up.
  static constexpr int kLoadFrameLimit = 900;
  // The most one `frames` or `wait` line may run (a longer run takes several lines), so a typo
  // such as "frames 1e9" answers at once instead of never.
  static constexpr int kMaxFramesPerLine = 1'000'000;
  static constexpr int kMaxWaitSecondsPerLine = 100'000;

 private:
  bool Execute(const std::string& command, const std::string& args, nlohmann::json& answer);
  App& app_;
};

}  // namespace vx
