// GameConsoleCommands: the console reaches the run-long objects through their instances; with
// an instance missing a command fails with a message instead of doing something half-way.
#include "game/app/GameConsoleCommands.h"

#include "engine/platform/AutomationConsole.h"
#include "engine/platform/Operations.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/RentPremiumBus.h"
#include "game/route/Alien.h"
#include "game/route/Bullet.h"
#include "game/route/Car.h"
#include "game/route/Police.h"
#include "game/route/Polaroid.h"
#include "game/route/SpawnAlien.h"
#include "game/route/UIRoute.h"
#include "game/services/PlayCloudDataManager.h"
#include "game/services/SoundManager.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"

namespace game {

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

bool Fail(nlohmann::json& answer, const std::string& error) {
  answer["error"] = error;
  return false;
}

void RegisterGlobalOperation(const std::string& name, void (Global::*op)()) {
  vx::Operations::Register("Global." + name, [op] {
    if (Global* g = Global::inst.Get()) (g->*op)();
  });
}

}  // namespace

// The law on the route: the trip's fines and how the HUD shows them, the police sign, the photo
// card, the posts and rockets in the scene, and the game-over reason.
bool ConsolePolice(const std::string&, nlohmann::json& answer) {
  const Global* g = Global::inst.Get();
  if (!g) return Fail(answer, "no Global in this run");
  answer["fines"] = g->specialEventCost;
  answer["gameOverReason"] = g->gameOverReason;
  if (const UIRoute* route = vx::FindObjectOfType<UIRoute>()) {
    const vx::Text* fines = route->penality.Get();
    const vx::Image* sign = route->policeBad.Get();
    answer["finesShown"] = fines ? fines->text : std::string();
    answer["policeSign"] = sign ? sign->alpha() : 0.0f;
    answer["policeShooting"] = route->policeShooting;
  }
  if (const vx::GameObject* card = vx::GameObject::FindWithTag("polaroid"))
    if (const Polaroid* p = card->GetComponent<Polaroid>()) {
      answer["photoCard"]["open"] = p->isOpen();
      answer["photoCard"]["text"] = p->shownText();
    }
  answer["posts"] = vx::FindObjectsOfType<Police>().size();
  answer["rockets"] = vx::FindObjectsOfType<Bullet>().size();
  return true;
}

// The aliens on the route: those alive now (and where), every spawn point with whether the bus
// has woken it and whether it is in its pause after a drop, and the trip's fines.
bool ConsoleHazards(const std::string&, nlohmann::json& answer) {
  const Global* g = Global::inst.Get();
  if (!g) return Fail(answer, "no Global in this run");
  answer["fines"] = g->specialEventCost;
  nlohmann::json aliens = nlohmann::json::array();
  for (const Alien* a : vx::FindObjectsOfType<Alien>()) {
    const vx::Vec3 p = a->transform()->position();
    aliens.push_back({{"x", p.x}, {"z", p.z}, {"hit", a->hit()}, {"camera", a->blitzer.Get() != nullptr}});
  }
  answer["aliens"] = aliens;
  nlohmann::json spawns = nlohmann::json::array();
  for (const SpawnAlien* s : vx::FindObjectsOfType<SpawnAlien>(true)) {
    const vx::GameObject* zone = s->gameObject()->parent();
    spawns.push_back({{"zone", zone ? zone->name() : s->gameObject()->name()},
                      {"x", s->transform()->position().x},
                      {"active", s->isActiveAndEnabled()},
                      {"locked", s->spawnIsLocked()}});
  }
  answer["spawnPoints"] = spawns;
  return true;
}

bool ConsoleState(const std::string&, nlohmann::json& answer) {
  Global* g = Global::inst.Get();
  if (!g) return Fail(answer, "no Global in this run");
  answer["Global"] = g->StateJson();
  return true;
}

bool ConsoleSet(const std::string& args, nlohmann::json& answer) {
  Global* g = Global::inst.Get();
  if (!g) return Fail(answer, "no Global in this run");
  const std::string line = Trim(args);
  const auto space = line.find_first_of(" \t");
  if (space == std::string::npos) return Fail(answer, "usage: set FIELD VALUE (VALUE is JSON)");
  const std::string field = line.substr(0, space);
  const std::string text = Trim(line.substr(space));
  // Bounded: a value nested thousands deep is refused here, before anything walks it.
  std::string problem;
  const std::optional<nlohmann::json> value = vx::ParseJsonBounded<nlohmann::json>(text, &problem);
  const std::string shown = text.size() <= 80 ? text : text.substr(0, 80) + "...";
  if (!value) return Fail(answer, "VALUE is " + problem + ": " + shown + " (strings need quotes)");
  std::string error;
  if (!g->SetField(field, *value, &error)) return Fail(answer, error);
  return true;
}

bool ConsoleGetText(const std::string& args, nlohmann::json& answer) {
  TextManager* texts = TextManager::instance.Get();
  if (!texts) return Fail(answer, "no TextManager in this run");
  answer["text"] = texts->GetText(Trim(args));
  return true;
}

bool ConsoleLang(const std::string& args, nlohmann::json& answer) {
  TextManager* texts = TextManager::instance.Get();
  if (!texts) return Fail(answer, "no TextManager in this run");
  const std::string n = Trim(args);
  if (n != "0" && n != "1") return Fail(answer, "usage: lang 0|1 (0 English, 1 German)");
  const int lang = n == "1" ? 1 : 0;
  // As the language choosers do: store the choice, then switch.
  vx::PlayerPrefs::SetInt(TextManager::kLanguageKey, lang);
  texts->SetCurrentLanguage(lang);
  answer["language"] = lang;
  return true;
}

// The live traffic cars of the active scene: all of them, the police among them, and those
// driving on the navmesh now.
bool ConsoleTraffic(const std::string&, nlohmann::json& answer) {
  int cars = 0, police = 0, driving = 0;
  for (const Car* car : vx::FindObjectsOfType<Car>()) {
    ++cars;
    police += car->isPolice ? 1 : 0;
    const vx::NavMeshAgent* agent = car->agent();
    driving += agent && agent->isOnNavMesh() ? 1 : 0;
  }
  answer["cars"] = cars;
  answer["police"] = police;
  answer["onNavMesh"] = driving;
  return true;
}

void RegisterStateConsoleCommands() {
  vx::AutomationConsole::RegisterCommand("state", ConsoleState);
  vx::AutomationConsole::RegisterCommand("set", ConsoleSet);
  vx::AutomationConsole::RegisterCommand("gettext", ConsoleGetText);
  vx::AutomationConsole::RegisterCommand("lang", ConsoleLang);
  vx::AutomationConsole::RegisterCommand("traffic", ConsoleTraffic);
  vx::AutomationConsole::RegisterCommand("police", ConsolePolice);
  vx::AutomationConsole::RegisterCommand("hazards", ConsoleHazards);
  RegisterGlobalOperation("SaveCurrentGame", &Global::SaveCurrentGame);
  RegisterGlobalOperation("SaveGameToLocalStorage", &Global::SaveGameToLocalStorage);
  RegisterGlobalOperation("StartGameFromLocalStorage", &Global::StartGameFromLocalStorage);
  RegisterGlobalOperation("StartGame", &Global::StartGame);
  RegisterGlobalOperation("BasePrefs", &Global::BasePrefs);
  RegisterGlobalOperation("PlayerSettings", &Global::PlayerSettings);
  RegisterGlobalOperation("DeleteSavedGame", &Global::DeleteSavedGame);
  RegisterGlobalOperation("StartNewGame", &Global::StartNewGame);
  RegisterGlobalOperation("Menu", &Global::Menu);
  // The options window's two buttons, and the console's way to the same screens.
  vx::Operations::Register("PlayCloudDataManager.ShowAchievment", [] {
    if (PlayCloudDataManager* m = PlayCloudDataManager::instance.Get()) m->ShowAchievment();
  });
  vx::Operations::Register("PlayCloudDataManager.ShowLeaderboard", [] {
    if (PlayCloudDataManager* m = PlayCloudDataManager::instance.Get()) m->ShowLeaderboard();
  });
  vx::Operations::Register("PlayCloudDataManager.SetPlayGamesService", [] {
    if (PlayCloudDataManager* m = PlayCloudDataManager::instance.Get()) m->SetPlayGamesService();
  });
  // The rental offer as the booking window opens it (once per visit; hidden before the third
  // room tutorial is done, so nothing is found then).
  vx::Operations::Register("RentPremiumBus.Open", [] {
    if (RentPremiumBus* r = vx::FindObjectOfType<RentPremiumBus>()) r->Open();
  });
  vx::Operations::Register("SoundManager.StopAllSounds", [] {
    if (SoundManager* s = SoundManager::instance.Get()) s->StopAllSounds();
  });
}

}  // namespace game
