// Fuzz target: the save loader. Whatever it accepts must write back to a document that loads
// again to the same state (load -> write -> load -> write gives the same text), and whatever it
// refuses must leave the state as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/state/Global.h"
#include "game/state/SaveGame.h"

namespace {

// One runtime and one game state (with the real catalogues) for the whole run. Never torn
// down: the object table is a static of its own and may be gone first at exit.
game::Global& State() {
  static vx::Runtime* runtime = nullptr;
  static game::Global* g = nullptr;
  if (!g) {
    vx::Log::SetStderrEnabled(false);
    runtime = new vx::Runtime();
    vx::GameObject* go = vx::GameObject::Create("Global");
    go->SetActive(false);
    g = go->AddComponent<game::Global>();
    g->planetCount = 54;
    std::string error;
    if (!g->LoadCatalogues(VX_DATA_DIR, &error)) {
      std::fprintf(stderr, "catalogues: %s\n", error.c_str());
      std::abort();
    }
  }
  return *g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::Global& g = State();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string before = game::SaveGame::ToText(g);
  std::string error;
  if (!game::SaveGame::Load(text, g, &error)) {
    if (game::SaveGame::ToText(g) != before) {
      std::fprintf(stderr, "a refused save changed the state (%s)\n", error.c_str());
      std::abort();
    }
    return 0;
  }
  const std::string written = game::SaveGame::ToText(g);
  if (!game::SaveGame::Load(written, g, &error)) {
    std::fprintf(stderr, "round trip: the written save does not load (%s):\n%s\n", error.c_str(), written.c_str());
    std::abort();
  }
  if (game::SaveGame::ToText(g) != written) {
    std::fprintf(stderr, "round trip: the save changed:\n%s\n%s\n", written.c_str(), game::SaveGame::ToText(g).c_str());
    std::abort();
  }
  return 0;
}
