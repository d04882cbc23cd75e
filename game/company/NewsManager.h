// NewsManager: the news window. Each control-room visit shows one newspaper headline: a new
// event on a planet (stored in the game state, it changes the planet's conditions from the next
// map set-up on) or a repeat of the latest stored event.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/rules/NewsEffects.h"

namespace game {

class TextManager;

class NewsManager : public vx::Component {
 public:
  vx::Ref<vx::Text> newsText;
  vx::Ref<TextManager> tm;
  int newsType = 0;  // news type of the shown headline (1..8)
  std::string name;  // planet of the shown headline; empty until one is made

  void Start() override;     // makes this visit's headline
  void OnEnable() override;  // rebuilds the shown headline in the current language

  std::string CreateNews();  // the headline; maybe stores a new event
  void RefreshNewsText();    // no-op without newsText or tm
  // Name of the room's map planet with this id (its position in the map); empty if none.
  std::string GetPlanetName(int id) const;

  static constexpr int kNewsTypes = rules::kNewsTypes;
};

}  // namespace game
