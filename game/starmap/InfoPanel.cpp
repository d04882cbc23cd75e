// InfoPanel: closing leaves the planet's showPanel as it is, so the next tap on the same planet
// only flips it back.
#include "game/starmap/InfoPanel.h"

#include "engine/ui/RectTransform.h"
#include "game/shell/Retire.h"
#include "game/shell/GameText.h"
#include "game/starmap/MapStreet.h"
#include "game/starmap/RoomLink.h"

namespace game {
namespace {

// Fills the planet panel from values handed in by the caller and switches its lower part between
// the offers and their breakdown. Init writes the conditions and offers, SetWhy supplies the
// breakdown, and ToggleWhy decides which of the two is visible. Widgets go through null-checked
// references, so a panel built without some of them still works.
void Put(const vx::Ref<vx::Text>& ref, std::string s) {
  if (vx::Text* t = ref.Get()) t->SetText(std::move(s));
}

// The extra 5 keeps a value of 0 visible as a stub: 0 gives width 5, 10 gives 165.
void Bar(const vx::Ref<vx::Image>& ref, int value) {
  if (vx::Image* img = ref.Get())
    if (auto* rt = vx::RectTransform::Of(img->gameObject())) rt->SetWidth(static_cast<float>(value * 16 + 5));
}

}  // namespace

void InfoPanel::Start() { SetLanguage(); }

void InfoPanel::SetLanguage() {
  const int lang = Language();
  for (auto& o : lang == 0 ? german : english)
    if (vx::GameObject* go = o.Get()) go->SetActive(false);
}

void InfoPanel::Init(const std::string& name, const std::string& intervexaloria, const std::string& system,
                     int distance, const std::string& nature, int unemployment, int crime, int police, int conflict,
                     const std::string& passText, const std::string& priText, int tax, const PlanetPicture* spr) {
  Put(nameText, name);
  Put(intervexaloriaText, intervexaloria);
  Put(systemText, system);
  Put(distanceText, std::to_string(distance) + " lm");
  Put(natureText, nature);
  Put(taxText, std::to_string(tax) + " %");
  // Shown at three times the value passed in: 5 reads "15 %".
  Put(unemploymentText, std::to_string(unemployment * 3) + " %");
  Bar(crimeBar, crime);
  Bar(policeBar, police);
  Bar(conflictBar, conflict);
  Put(crimeValue, std::to_string(crime));
  Put(policeValue, std::to_string(police));
  Put(conflictValue, std::to_string(conflict));
  if (vx::Image* img = planetImage.Get(); img && spr) spr->ApplyTo(*img);
  Put(passengersText, passText);
  Put(pricesText, priText);
}

void InfoPanel::SetWhy(std::string text) {
  Put(whyText, std::move(text));
  showWhy = true;  // ToggleWhy flips it: the offers show first
  ToggleWhy();
}

void InfoPanel::ToggleWhy() {
  vx::Text* why = whyText.Get();
  // Without a breakdown widget or with an empty text this stays false, so the offers remain
  // visible and the player never toggles to a blank panel.
  showWhy = why && !showWhy && !why->text.empty();
  if (why) why->gameObject()->SetActive(showWhy);
  for (auto* ref : {&passengersText, &pricesText})
    if (vx::Text* t = ref->Get()) t->gameObject()->SetActive(!showWhy);
}

void InfoPanel::ShowPassengerTable() {
  if (const auto room = RoomLink::Find()) room->SetRoom(RoomLink::kPassengersWindow);
}

void InfoPanel::Close() {
  for (MapStreet* street : vx::FindObjectsOfType<MapStreet>(true)) street->SetHighlight(false);
  // The room must not keep a current street once the panel that showed it is gone.
  if (const auto room = RoomLink::Find()) room->currentMapStreet.Reset();
  // Last, because this switches off and renames the panel's own object before its destruction.
  Retire(gameObject());
}

}  // namespace game
