// The engine's console commands and the line protocol. Sections: registry · path lookup ·
// line handling · built-in commands.
#include "engine/platform/AutomationConsole.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Operations.h"
#include "engine/storage/PlayerPrefs.h"

namespace vx {
namespace {

using json = nlohmann::json;

// The table is a function-local static, built on first use, so commands can be registered from
// static initialisers in other source files whatever order those run in.
std::map<std::string, ConsoleHandler>& Extensions() {
  static std::map<std::string, ConsoleHandler> table;
  return table;
}
App* gConsoleApp = nullptr;

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// "vx::test::Recorder" -> "Recorder"
std::string TypeName(const Component& c) {
  // The argument is a reference to a polymorphic type, so typeid yields the component's dynamic
  // class, not Component.
  const char* mangled = typeid(c).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates its result with malloc, so it is released with free once copied into
  // name; after a failure the pointer is null and free does nothing.
  std::free(demangled);
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Depth-first search that tests the node itself before its children, in child order. With
// duplicate names the first one met wins, even if another lies nearer the root.
GameObject* FindAnywhere(GameObject* node, const std::string& name) {
  if (node->name() == name) return node;
  for (size_t i = 0; i < node->childCount(); ++i)
    if (GameObject* g = FindAnywhere(node->child(i), name)) return g;
  return nullptr;
}

json Describe(const GameObject& go, int depth) {
  json node = {{"name", go.name()}, {"active", go.activeInHierarchy()}, {"activeSelf", go.activeSelf()}};
  if (go.tag() != "Untagged") node["tag"] = go.tag();
  json types = json::array();
  for (const auto& c : go.components()) types.push_back(TypeName(*c));
  node["components"] = types;
  if (depth > 0) {
    json children = json::array();
    for (size_t i = 0; i < go.childCount(); ++i) children.push_back(Describe(*go.child(i), depth - 1));
    node["children"] = children;
  } else if (go.childCount() > 0) {
    // At the depth limit the children are replaced by their count, so a reader can tell a cut
    // branch from an object without children.
    node["childCount"] = go.childCount();
  }
  return node;
}

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The whole text must be consumed, so "12x" fails, and the finite test turns away "nan", "inf"
  // and overflowing values such as "1e999". The output is written even when the result is false.
  return end && *end == '\0' && std::isfinite(out);
}

// An argument as quoted in an error: a long line is cut, so the reply stays readable.
std::string Shown(const std::string& args) { return args.size() <= 80 ? args : args.substr(0, 80) + "..."; }

}  // namespace

// ---- registry --------------------------------------------------------------------------

AutomationConsole::AutomationConsole(App& app) : app_(app) { gConsoleApp = &app; }

void AutomationConsole::RegisterCommand(const std::string& name, ConsoleHandler handler) {
  // Registering a name again replaces the earlier handler. Execute looks here after its built-in
  // commands, so an extension cannot override one of those.
  Extensions()[name] = std::move(handler);
}

// Extension handlers receive just the arguments and the answer; this is how they reach the app. It
// is null until a console has been constructed, and the latest console's app wins.
App* AutomationConsole::CurrentApp() { return gConsoleApp; }

// ---- path lookup -----------------------------------------------------------------------

GameObject* AutomationConsole::ResolvePath(const std::string& rawPath) {
  std::string path = Trim(rawPath);
  if (path.empty()) return nullptr;
  Runtime& rt = Runtime::Get();
  size_t slash = path.find('/');
  // The active scene is searched before the persistent one, so its object wins when both hold a
  // match.
  for (Scene* s : {&rt.activeScene(), &rt.persistentScene()}) {
    for (size_t i = 0; i < s->rootCount(); ++i) {
      GameObject* root = s->root(i);
      if (slash == std::string::npos) {
        // A bare name may match at any depth, while a path with a slash must start at a root:
        // "Canvas/Panel/Button" needs a root "Canvas", whose FindChild then gets "Panel/Button".
        // If that fails, the search goes on to later roots of the same name.
        if (GameObject* g = FindAnywhere(root, path)) return g;
      } else if (root->name() == path.substr(0, slash)) {
        if (GameObject* g = root->FindChild(path.substr(slash + 1))) return g;
      }
    }
  }
  return nullptr;
}

// ---- line handling ---------------------------------------------------------------------

void AutomationConsole::Run(std::istream& in, std::ostream& out) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // script.
    ++number;
    if (!RunLine(line, number, out)) return;
  }
}

bool AutomationConsole::RunLine(const std::string& rawLine, int lineNumber, std::ostream& out) {
  std::string line = Trim(rawLine);
  // Skipped lines produce no reply at all, so a reader must not expect one answer per input line.
  if (line.empty() || line[0] == '#') return true;
  size_t space = line.find_first_of(" \t");
  std::string command = line.substr(0, space);
  // The arguments stay one string with their inner spaces, so scene names and object paths may
  // contain blanks without quoting.
  std::string args = space == std::string::npos ? "" : Trim(line.substr(space + 1));
  json answer = json::object();
  bool ok = false;
  try {
    ok = Execute(command, args, answer);
  } catch (const std::exception& e) {  // a handler's JSON slip must not end the script
    ok = false;
    answer["error"] = std::string("internal error: ") + e.what();
  }
  nlohmann::ordered_json reply = nlohmann::ordered_json::object();  // "ok" first, then the answer
  reply["ok"] = ok;
  if (!ok) {
    std::string error =
        answer.contains("error") && answer["error"].is_string() ? answer["error"].get<std::string>() : "command failed";
    answer["error"] = "line " + std::to_string(lineNumber) + ": " + error;
  }
  for (auto& [key, value] : answer.items()) reply[key] = value;
  // Compact output keeps each reply on one line, as line breaks inside strings are escaped.
  // Invalid UTF-8 is replaced because dump would otherwise throw, and this call is outside the try
  // block. The flush by endl lets a waiting reader see the reply at once.
  out << reply.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
  // A failed command does not stop the script; only a successful quit does.
  return !(ok && command == "quit");
}

// ---- built-in commands -----------------------------------------------------------------

bool AutomationConsole::Execute(const std::string& command, const std::string& args, json& answer) {
  // Stores the message and returns false, so a command can report and leave in one statement.
  auto fail = [&answer](std::string message) {
    answer["error"] = std::move(message);
    return false;
  };

  if (command == "frames") {
    double value = 0;
    if (!ParseNumber(args, value) || value < 0 || value != std::floor(value) || value > kMaxFramesPerLine)
      return fail("frames needs a whole number 0.." + std::to_string(kMaxFramesPerLine) + ", got '" + Shown(args) + "'");
    // The range test above has already passed, so the conversion to int cannot overflow or drop a
    // fraction.
    const int frames = static_cast<int>(value);
    int run = 0;
    while (run < frames && app_.Step()) ++run;
    // This can be lower than the number asked for, since the loop ends early when the app quits;
    // the command still succeeds.
    answer["frames"] = run;
    answer["time"] = Time::time();
    return true;
  }
  if (command == "wait") {
    double seconds = 0;
    if (!ParseNumber(args, seconds) || seconds < 0 || seconds > kMaxWaitSecondsPerLine)
      return fail("wait needs seconds 0.." + std::to_string(kMaxWaitSecondsPerLine) + ", got '" + Shown(args) + "'");
    // Frame time as the game counts it (each frame's unscaled time, cut at the longest frame the
    // game accepts), so a slow machine waits as much game time as a fast one, and a paused game
    // (time scale 0) still waits. Headless frames are fixed, so the count is exact there; a
    // window runs on the real clock, with a wall-clock limit in case the window lost its focus.
    const auto wallLimit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds * 20 + 10);
    double waited = 0;
    int frames = 0;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame
    // when the total lands just under the target. The wall limit grows with the request: a wait of
    // 2 seconds gives up after 50 real ones.
    while (waited < seconds - 1e-6 && std::chrono::steady_clock::now() < wallLimit) {
      if (!app_.Step()) break;
      waited += std::min(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
      ++frames;
    }
    answer["frames"] = frames;
    answer["time"] = Time::time();
    return true;
  }
  if (command == "scene") {
    answer["scene"] = SceneManager::activeSceneName();
    return true;
  }
  if (command == "load") {
    if (args.empty()) return fail("load needs a scene name");
    if (!SceneManager::HasScene(args)) return fail("unknown scene '" + args + "'");
    SceneManager::LoadScene(args);
    // Frames are run until the requested name is the active one, so the next script line already
    // sees the new scene. Quitting or reaching the frame limit ends in the failure below.
    for (int i = 0; i < kLoadFrameLimit; ++i) {
      if (!app_.Step()) break;
      if (SceneManager::activeSceneName() == args) {
        answer["scene"] = args;
        answer["frames"] = i + 1;
        return true;
      }
    }
    return fail("scene '" + args + "' did not become active");
  }
  if (command == "find") {
    if (args.empty()) return fail("find needs a path");
    GameObject* go = ResolvePath(args);
    // A missing object is a valid answer here, with both fields false, so a script can poll for
    // it; list treats the same case as an error.
    answer["found"] = go != nullptr;
    answer["active"] = go != nullptr && go->activeInHierarchy();
    return true;
  }
  if (command == "list") {
    if (args.empty()) {
      json roots = json::array();
      Runtime& rt = Runtime::Get();
      for (Scene* s : {&rt.activeScene(), &rt.persistentScene()})
        for (size_t i = 0; i < s->rootCount(); ++i) roots.push_back(Describe(*s->root(i), 64));
      answer["scene"] = SceneManager::activeSceneName();
      answer["objects"] = roots;
      return true;
    }
    GameObject* go = ResolvePath(args);
    if (!go) return fail("no object '" + args + "'");
    answer["object"] = Describe(*go, 64);
    return true;
  }
  if (command == "call") {
    if (args.empty()) return fail("call needs an operation name");
    if (!Operations::Call(args)) return fail("unknown operation '" + args + "'");
    answer["called"] = args;
    return true;
  }
  if (command == "prefs") {
    if (args.empty()) return fail("prefs needs a key");
    answer["key"] = args;
    // An absent key succeeds with a null value, which keeps it distinct from a stored empty string
    // or zero.
    if (!PlayerPrefs::HasKey(args)) {
      answer["value"] = nullptr;
      return true;
    }
    // The store keeps one type per key; a read of another type answers its default.
    const std::string marker = "\x01unset";
    // Getting the marker back means the key holds no string, so the number types are tried next.
    std::string s = PlayerPrefs::GetString(args, marker);
    if (s != marker) {
      answer["value"] = s;
      return true;
    }
    int i = PlayerPrefs::GetInt(args, INT_MIN);
    // INT_MIN may be the default or a stored value, so a second read with another default decides.
    // A stored INT_MIN comes back both times, while a key of another type now yields INT_MAX and
    // falls through to the float read.
    if (i != INT_MIN || PlayerPrefs::GetInt(args, INT_MAX) == INT_MIN) {
      answer["value"] = i;
      return true;
    }
    answer["value"] = PlayerPrefs::GetFloat(args, 0.0f);
    return true;
  }
  if (command == "quit") {
    // This just sets the flag that makes further Step calls return false; RunLine ends the script
    // after the reply is written.
    app_.RequestQuit();
    return true;
  }
  auto it = Extensions().find(command);
  // An extension follows the same contract as the built-in commands: it fills the answer and
  // returns success, and RunLine turns a std::exception from it into an error reply.
  if (it != Extensions().end()) return it->second(args, answer);
  return fail("unknown command '" + command + "'");
}

}  // namespace vx
