// InfoPanel: the planet information panel — conditions, route, distance and offers of the tapped
// planet; from here the player opens the booking window.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/PlanetPicture.h"

namespace game {

class InfoPanel : public vx::Component {
 public:
  std::vector<vx::Ref<vx::GameObject>> english, german;  // objects of one language only
  vx::Ref<vx::Text> nameText, taxText, unemploymentText, intervexaloriaText, systemText, distanceText, natureText,
      passengersText, pricesText;
  vx::Ref<vx::Text> whyText;  // optional: the fares' and tax's parts, shown instead of the offers
  bool showWhy = false;
  vx::Ref<vx::Image> crimeBar, policeBar, conflictBar;  // width shows the value
  vx::Ref<vx::Text> crimeValue, policeValue, conflictValue;  // optional: the values as numbers
  vx::Ref<vx::Image> planetImage;

  void Start() override;  // SetLanguage
  void SetLanguage();
  void Init(const std::string& name, const std::string& intervexaloria, const std::string& system, int distance,
            const std::string& nature, int unemployment, int crime, int police, int conflict,
            const std::string& passText, const std::string& priText, int tax, const PlanetPicture* spr);
  void SetWhy(std::string text);  // empty: nothing to explain (the current location)
  void ToggleWhy();                // offers ↔ their breakdown
  void ShowPassengerTable();  // window 3
  void Close();               // routes un-highlighted, panel removed
};

}  // namespace game
