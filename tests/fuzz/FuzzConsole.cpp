// Fuzz target: one console line (the engine's line handling and the game's commands, `set` with
// its JSON value included) against a headless app with a Global. Every line must answer exactly
// one JSON line. Lines that would legitimately run many frames are cut short, to keep the
// executions fast; their argument checks are covered by the tests.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/AutomationConsole.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/app/GameConsoleCommands.h"
#include "game/state/Global.h"

namespace {

vx::AutomationConsole& Console() {
  // Never destroyed: the app outliving the engine's other statics at exit is not our subject.
  static vx::App* app = nullptr;
  static vx::AutomationConsole* console = nullptr;
  if (!console) {
    vx::Log::SetStderrEnabled(false);
    char pattern[] = "/tmp/vx-fuzz-console-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    vx::Folders::SetDataFolder(pattern);
    vx::PlayerPrefs::ResetForTests(std::string(pattern) + "/config");
    app = new vx::App(std::make_unique<vx::HeadlessBackend>(), vx::AppConfig{.headless = true});
    if (!app->Init(nullptr)) std::abort();
    game::RegisterStateConsoleCommands();
    vx::GameObject* go = vx::GameObject::Create("Global");
    go->SetActive(false);
    auto* g = go->AddComponent<game::Global>();
    std::string error;
    if (!g->LoadCatalogues(VX_DATA_DIR, &error)) std::abort();
    go->SetActive(true);
    console = new vx::AutomationConsole(*app);
  }
  return *console;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string::npos) line.resize(line.find('\n'));
  // Commands that run the game for a while, quit it or load scenes are not this target's subject.
  for (const char* slow : {"frames", "wait", "load", "quit", "call", "screenshot"})
    if (line.find(slow) != std::string::npos) return 0;
  std::ostringstream out;
  Console().RunLine(line, 1, out);
  const std::string reply = out.str();
  if (reply.empty()) return 0;  // blank lines and comments answer nothing
  if (reply.back() != '\n' || reply.find('\n') != reply.size() - 1) std::abort();
  const nlohmann::json parsed = nlohmann::json::parse(reply, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("ok")) std::abort();
  return 0;
}
