// GameText: one lookup and one fallback rule for every text the game shows.
#include "game/shell/GameText.h"

#include "game/services/TextManager.h"

namespace game {

const std::string& Txt(const std::string& id) {
  static const std::string kNone;
  const TextManager* tm = TextManager::instance.Get();
  return tm ? tm->GetText(id) : kNone;
}

std::string TxtOr(const std::string& id, const std::string& fallback) {
  const std::string& t = Txt(id);
  return t.empty() ? fallback : t;
}

int Language() {
  const TextManager* tm = TextManager::instance.Get();
  return tm ? tm->GetCurrentLanguage() : 0;
}

}  // namespace game
