// OptionsMenu: settings stored at once, actions through the device and the game state, and the
// developer panel.
#include "game/frontend/OptionsMenu.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceServices.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/company/Finance.h"
#include "game/company/Marketing.h"
#include "game/company/NewsManager.h"
#include "game/controlroom/ControlRoomMainUI.h"
#include "game/frontend/LanguageRelabel.h"
#include "game/frontend/LoadScene.h"
#include "game/route/Bus.h"
#include "game/services/PlayCloudDataManager.h"
#include "game/services/SoundManager.h"
#include "game/services/TextManager.h"
#include "game/shell/GameText.h"
#include "game/shell/InfoConfirm.h"
#include "game/shell/Retire.h"
#include "game/state/Global.h"

namespace game {

// Drives the options window: a changed setting is stored in PlayerPrefs and passed on to the
// running services or game state in the same call, so there is no separate apply step. Start feeds
// the stored language and volumes through those same setters. Update then runs the opening,
// closing and notice countdowns on unscaled time, because the open window holds the time scale at
// 0. CloseWindow releases the clock and starts the closing countdown, after which DestroyThis
// retires the window and rebuilds the room's texts. The developer fields write to the game state
// only when their text parses as a whole number.
std::function<void()> OptionsMenu::showAchievementsHook;
std::function<void()> OptionsMenu::showLeaderboardHook;

namespace {

// Depth-first search that leaves out the root itself. The first match wins, so a name deep inside
// an earlier child is found before the same name on a later sibling. Null when the root is null or
// nothing matches.
vx::GameObject* FindBelow(vx::GameObject* root, std::string_view name) {
  if (!root) return nullptr;
  for (size_t i = 0; i < root->childCount(); ++i) {
    vx::GameObject* c = root->child(i);
    if (c->name() == name) return c;
    if (vx::GameObject* f = FindBelow(c, name)) return f;
  }
  return nullptr;
}

void ShowAll(const std::vector<vx::Ref<vx::GameObject>>& list, bool on) {
  for (const auto& r : list)
    if (vx::GameObject* go = r.Get()) go->SetActive(on);
}

}  // namespace

// Reads the entire text as an int and leaves *out untouched on failure. from_chars accepts a minus
// but no plus, so one leading plus is skipped by hand: "+25" gives 25 and "-3" gives -3, while "",
// "+", " 5" and values beyond int fail.
bool OptionsMenu::ParseWholeNumber(const std::string& text, int* out) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  int v = 0;
  const auto [end, ec] = std::from_chars(first, last, v);
  // An end short of last means characters were left over: "12a" reads 12 but is still refused.
  if (ec != std::errc() || end != last || first == last) return false;
  *out = v;
  return true;
}

void OptionsMenu::Start() {
  if (!anim.Get()) anim = gameObject()->GetComponent<vx::Animator>();
  Global* g = Global::inst.Get();
  // The search finds this window as well, so a count above 1 means another one is already there.
  if (vx::FindObjectsOfType<OptionsMenu>().size() > 1) {
    // One window only: this second one goes, and the clock stays as the first one holds it.
    removed_ = true;
    Retire(gameObject());
  } else {
    // Going through the setters also brings the text and sound services and the sliders in line
    // with the stored values; a volume never stored starts at 0.5.
    SetLanguage(Language());
    SetVolumeSFX(vx::PlayerPrefs::GetFloat("VolumeSFX", 0.5f));
    SetVolumeMusic(vx::PlayerPrefs::GetFloat("VolumeMusic", 0.5f));
  }
  // Shown as they are, without reporting: opening the window changes no setting.
  if (vx::Toggle* t = steeringToggle.Get()) t->SetIsOnWithoutNotify(g && g->gameControls != GameControls::androidButton);
  if (vx::Toggle* t = clickSoundToggle.Get()) t->SetIsOnWithoutNotify(g && g->buttonClickSound);
  // A window that is being removed must not go on to touch its panels or load the links.
  if (removed_) return;
  if (vx::GameObject* p = cheatPanel.Get()) p->SetActive(false);
  // Deleting the save needs an InfoConfirm to ask the player, so the button is hidden in scenes
  // that have none.
  if (vx::GameObject* d = deleteButton.Get()) d->SetActive(vx::FindObjectOfType<InfoConfirm>(true) != nullptr);
  if (vx::Text* n = notice.Get()) n->gameObject()->SetActive(false);
  // Addresses already set on the component win; the tuning file is read only when both are empty.
  if (links.website.empty() && links.storeLink.empty()) links = GameLinks::Load();
}

void OptionsMenu::Update() {
  const float dt = vx::Time::unscaledDeltaTime();
  // The clock stops only after the opening time has run out. Once closing has begun this countdown
  // is skipped, as it would otherwise stop the clock that CloseWindow has just released.
  if (openLeft_ > 0 && !closing_) {
    openLeft_ -= dt;
    if (openLeft_ <= 0) StopTimeScale();
  }
  if (closing_ && closeLeft_ > 0) {
    closeLeft_ -= dt;
    if (closeLeft_ <= 0) DestroyThis();
  }
  if (noticeLeft_ > 0) {
    noticeLeft_ -= dt;
    if (noticeLeft_ <= 0)
      if (vx::Text* n = notice.Get()) n->gameObject()->SetActive(false);
  }
}

void OptionsMenu::StopTimeScale() { vx::Time::SetTimeScale(0); }

void OptionsMenu::CloseWindow() {
  vx::Time::SetTimeScale(1);
  if (vx::Animator* a = anim.Get()) a->SetBool("close", true);
  // A second call must not refill closeLeft_, or repeated clicks would keep postponing the
  // removal.
  if (closing_) return;
  closing_ = true;
  closeLeft_ = kCloseSeconds;
}

void OptionsMenu::DestroyThis() {
  // Keeps the window from being retired twice, including one that Start has already sent away.
  if (removed_) return;
  removed_ = true;
  Retire(gameObject());
  RefreshRoomTexts();
}

// Rebuilds labels that may still be in the language used before the window opened. Objects absent
// from the current scene are skipped, so this also works outside the control room.
void OptionsMenu::RefreshRoomTexts() {
  if (auto* ui = vx::FindObjectOfType<ControlRoomMainUI>()) ui->InitStartText();
  if (auto* f = vx::FindObjectOfType<Finance>(true)) f->SetTexts();
  if (auto* m = vx::FindObjectOfType<Marketing>(true)) m->SetTexts();
  if (auto* n = vx::FindObjectOfType<NewsManager>(true)) n->RefreshNewsText();
}

// Language 0 shows the English objects and any other value the German ones, the same split as in
// GameLinks.
void OptionsMenu::SetLanguage(int lang) {
  vx::PlayerPrefs::SetInt("Lang", lang);
  if (TextManager* tm = TextManager::instance.Get()) tm->SetCurrentLanguage(lang);
  if (lang == 0) {
    ShowAll(gerTexts, false);
    ShowAll(englTexts, true);
  } else {
    ShowAll(englTexts, false);
    ShowAll(gerTexts, true);
  }
  // The choices shown on the display buttons follow in this frame, not the next.
  std::vector<LanguageRelabel*> relabels;
  gameObject()->GetComponentsInChildren(relabels, true);
  // Refresh compares its own language with the TextManager's, so this has to follow
  // SetCurrentLanguage; run earlier, it would see no change.
  for (LanguageRelabel* r : relabels) r->Refresh();
}

void OptionsMenu::SetSlider(const char* name, float v) {
  // The slider is moved without notification, so one wired to the volume setters does not call
  // back into the setter that moved it.
  if (vx::GameObject* go = FindBelow(gameObject(), name))
    if (auto* s = go->GetComponent<vx::Slider>()) s->SetValueWithoutNotify(v);
}

void OptionsMenu::SetVolumeSFX(float v) {
  vx::PlayerPrefs::SetFloat("VolumeSFX", v);
  SetSlider("SliderSFX", v);
  if (SoundManager* s = SoundManager::instance.Get()) s->SetSfxVolume(v);
}

void OptionsMenu::SetVolumeMusic(float v) {
  vx::PlayerPrefs::SetFloat("VolumeMusic", v);
  SetSlider("SliderMusic", v);
  if (SoundManager* s = SoundManager::instance.Get()) s->SetMusicVolume(v);
}

void OptionsMenu::UseGyro(bool on) {
  if (Global* g = Global::inst.Get()) g->gameControls = on ? GameControls::androidGyro : GameControls::androidButton;
  vx::PlayerPrefs::SetString("steering", on ? "gyro" : "button");
  // On a route the bus's arrows follow at once.
  if (Bus* bus = vx::FindObjectOfType<Bus>())
    if (vx::GameObject* b = bus->steerButton.Get()) b->SetActive(!on);
}

void OptionsMenu::ToggleClickSound(bool on) {
  if (Global* g = Global::inst.Get()) g->buttonClickSound = on;
  vx::PlayerPrefs::SetString("buttonClickSound", on ? "yes" : "no");
}

void OptionsMenu::LoadWebsite(const std::string& url) {
  if (!vx::DeviceServices::Get().OpenUrl(url)) ShowNotice("websiteFailed", "The website could not be opened");
}

void OptionsMenu::Share() {
  if (const auto notice = GameLinks::NoticeAfterSharing(links.ShareRecommendation()))
    ShowNotice(notice->textId, notice->fallback);
}

void OptionsMenu::OpenAchievment() {
  // A hook that is set replaces the service call entirely, including the check for a signed-in
  // player.
  if (showAchievementsHook) showAchievementsHook();
  else if (PlayCloudDataManager* services = PlayCloudDataManager::instance.Get(); services && services->isAuthenticated())
    services->ShowAchievment();
  else ShowNotice("servicesUnavailable", "Game services are not available");
}

void OptionsMenu::OpenHighscore() {
  if (showLeaderboardHook) showLeaderboardHook();
  else if (PlayCloudDataManager* services = PlayCloudDataManager::instance.Get(); services && services->isAuthenticated())
    services->ShowLeaderboard();
  else ShowNotice("servicesUnavailable", "Game services are not available");
}

void OptionsMenu::DeleteCurrentSavegameAndRestart() {
  // Closing first sets the clock running again before the dialog appears.
  CloseWindow();
  InfoConfirm* dialog = vx::FindObjectOfType<InfoConfirm>(true);
  if (!dialog) return;
  // Nothing is deleted here, only in the callback given to the dialog. It captures nothing and
  // looks up the game state afresh, because this window may be gone by the time the player
  // answers.
  dialog->Set(Txt("UI_confirm"), Txt("UI_deleteGame"), [] {
    if (Global* g = Global::inst.Get()) g->DeleteSavedGame();
  });
}

void OptionsMenu::Cheat() {
  cheatcounter += 1;
  // Compared for equality, so the panel opens on exactly that tap and further taps do nothing.
  if (cheatcounter == kCheatTaps)
    if (vx::GameObject* p = cheatPanel.Get()) p->SetActive(true);
}

void OptionsMenu::SetMoneyValue() {
  int v = 0;
  Global* g = Global::inst.Get();
  // An empty or malformed entry leaves the money as it was.
  if (g && money.Get() && ParseWholeNumber(money.Get()->text(), &v)) g->money = v;
}

void OptionsMenu::SetTripValue() {
  int v = 0;
  Global* g = Global::inst.Get();
  if (g && trips.Get() && ParseWholeNumber(trips.Get()->text(), &v)) g->trips = v;
}

void OptionsMenu::AddVisitedPlanets() {
  int v = 0;
  Global* g = Global::inst.Get();
  // Only a planet of the map: an unknown id in the visited list would be read as a planet later.
  if (g && visitedPlanets.Get() && ParseWholeNumber(visitedPlanets.Get()->text(), &v) && v >= 0 && v <= kLastPlanet)
    g->AddVisitedPlanet(v);
}

void OptionsMenu::Beam() {
  // Releases the clock the window had stopped; DestroyThis does not do so, and this path does not
  // go through CloseWindow.
  vx::Time::SetTimeScale(1);
  int id = 0;
  Global* g = Global::inst.Get();
  if (!g || !beamTo.Get() || !ParseWholeNumber(beamTo.Get()->text(), &id)) return;
  if (id < 0 || id > kLastPlanet) return;
  // The target is set before the load starts, so it is in place when the new scene comes up.
  g->isBeamed = true;
  g->beamPlanet = id;
  // Called directly rather than through GoToScene, so the sounds are not stopped.
  LoadScene::ShowOverlay("ControlRoom");
}

void OptionsMenu::ShowPlanetIds() {
  if (Global* g = Global::inst.Get()) g->showPlanetIds = true;
}

void OptionsMenu::ShowNotice(const std::string& textId, const std::string& fallback) {
  vx::Text* n = notice.Get();
  if (!n) return;
  n->text = TxtOr(textId, fallback);
  n->gameObject()->SetActive(true);
  // A new notice replaces the one on show and restarts the full time; for example, one arriving
  // after 2 seconds stays for another 3.5.
  noticeLeft_ = 3.5f;
}

}  // namespace game
