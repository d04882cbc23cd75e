// Fuzz target: one catalogue loader (VX_FUZZ_CATALOGUE names its file) on arbitrary bytes, with
// the other authored files intact beside it. Any answer is fine; a crash, a hang or an exception
// escaping the loader is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/frontend/TutorialCatalogue.h"
#include "game/services/SoundManager.h"
#include "game/services/TextManager.h"
#include "game/starmap/MapCatalogue.h"
#include "game/state/Global.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::exists("/dev/shm") ? std::string("/dev/shm") : std::string("/tmp")) +
                          "/vx-fuzz-catalogue-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::copy(VX_DATA_DIR, pattern, std::filesystem::copy_options::recursive);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

game::Global* TheGlobal() {
  // Never destroyed, like the statics it leans on.
  static game::Global* global = nullptr;
  if (!global) {
    vx::Log::SetStderrEnabled(false);
    new vx::Runtime();
    vx::GameObject* go = vx::GameObject::Create("Global");
    go->SetActive(false);
    global = go->AddComponent<game::Global>();
  }
  return global;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name = VX_FUZZ_CATALOGUE;
  const std::filesystem::path file = Folder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::string error;
  if (name == "buses.json" || name == "passengers.json" || name == "tuning.json") {
    TheGlobal()->LoadCatalogues(Folder(), &error);
  } else if (name == "texts.json") {
    std::vector<game::TextEntry> texts;
    game::TextManager::LoadCatalogue(file, texts, &error);
  } else if (name == "sounds.json") {
    std::vector<game::Sound> sounds;
    game::SoundManager::LoadCatalogue(file, Folder(), sounds, &error);
  } else if (name == "planets.json" || name == "streets.json") {
    game::MapCatalogue::Load(Folder(), &error);
  } else if (name == "tutorials.json") {
    game::TutorialCatalogue::Load(Folder(), &error);
  } else {
    std::abort();
  }
  return 0;
}
