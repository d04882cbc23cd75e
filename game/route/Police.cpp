// Police: the dice, the check, the shots and the game over.
#include "game/route/Police.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/route/Bullet.h"
#include "game/route/Car.h"
#include "game/route/UIRoute.h"
#include "game/services/SoundManager.h"
#include "game/services/TextManager.h"
#include "game/state/Global.h"

namespace game {

namespace {
bool Carries(const Global& g, bool (*match)(int)) {
  // The list may hold null entries, so each pointer is tested before its id reaches match. With no
  // passengers the answer is false.
  for (const PassengerType* p : g.currentTrip.passengers.items)
    if (p && match(p->id)) return true;
  return false;
}
bool Illegal(int id) { return id == 6 || id == 7; }
bool Officers(int id) { return id == 10; }
}  // namespace

void Police::Start() {
  // Without the Global object the presence counts as 0, which gives the widest draw and so the
  // fewest posts.
  const Global* g = Global::inst.Get();
  const float presence = g ? g->currentTrip.policePresence : 0;
  // A higher presence narrows the draw, and a post stays for 5 or less. Presence 0 draws from 0 to
  // 20, so about a quarter stay; presence 10 draws from 0 to 10, so about half do.
  const float r = vx::Random::Range(0.0f, 20 - presence);
  if (!Stays(r)) {
    vx::Destroy(gameObject());
    return;
  }
  // Built now, while the scene starts, so a shot builds nothing in the middle of the chase.
  if (bulletPrefab.empty() || !vx::Prefabs::Has(bulletPrefab)) return;
  // kRocketsMade is 10 / 1 + 1 = 11.
  rockets_.reserve(kRocketsMade);
  for (int i = 0; i < kRocketsMade; ++i)
    if (vx::GameObject* rocket = vx::Instantiate(bulletPrefab, transform()->position(), vx::Quat::Identity())) {
      rocket->SetActive(false);
      rockets_.emplace_back(rocket);
    }
}

void Police::OnDestroy() {
  // Fired rockets have already left this list, so they outlive the post. An active one still
  // listed is also spared.
  for (const auto& r : rockets_)
    if (vx::GameObject* rocket = r.Get(); rocket && !rocket->activeSelf()) vx::Destroy(rocket);
  rockets_.clear();
}

vx::GameObject* Police::TakeRocket(vx::Vec3 at) {
  // Takes from the back and drops entries whose rocket is gone or about to be destroyed, until a
  // usable one turns up.
  while (!rockets_.empty()) {
    vx::GameObject* rocket = rockets_.back().Get();
    rockets_.pop_back();
    if (!rocket || rocket->IsDestroyRequested()) continue;
    // Placed and turned before it is activated, so the rocket never appears at the spot where it
    // was made.
    rocket->transform()->SetPosition(at);
    rocket->transform()->SetRotation(vx::Quat::Identity());
    rocket->SetActive(true);
    return rocket;
  }
  return vx::Instantiate(bulletPrefab, at, vx::Quat::Identity());  // more shots than made: one more
}

void Police::Update() {
  if (timer < kTimerCap) timer += vx::Time::deltaTime();
}

void Police::CheckCar() {
  // This test comes before the others, so an early arrival also escapes the passenger check.
  if (timer < kCheckAfter) {
    vx::Destroy(gameObject());
    return;
  }
  const Global* g = Global::inst.Get();
  if (g && Carries(*g, Illegal)) {
    GameOver(1);
    return;
  }
  if (UIRoute* route = vx::FindObjectOfType<UIRoute>()) {
    // The flag is read from the trip monitor, not from this post's own shooting_.
    if (route->policeShooting) {
      GameOver(0);
      return;
    }
    route->SetPoliceSign(true);
  }
  if (vx::GameObject* car = policeCar.Get()) {
    // The car sits under the post, which is destroyed at the end of this method, so it is detached
    // first to drive on to the endpoint.
    car->SetParent(nullptr, true);
    if (Car* c = car->GetComponent<Car>()) {
      if (vx::GameObject* end = vx::GameObject::FindWithTag("endpoint")) c->SetPathDrive(end->transform()->position(), kCarSpeed);
    }
  }
  if (SoundManager* s = SoundManager::instance.Get()) s->PlaySound("ok");
  vx::Destroy(gameObject());
}

void Police::Shoot() {
  const Global* g = Global::inst.Get();
  // Tested on every shot, not just the first. Returning here skips the Invoke below, so the
  // shooting stops.
  if (g && Carries(*g, Officers)) {
    GameOver(2);
    return;
  }
  if (!target.Get()) target = vx::GameObject::FindWithTag("busDirect");
  // Every shot asks for removal again: the one at 0 s for second 10, the next at 1 s for second
  // 11. The first request therefore decides.
  vx::Destroy(gameObject(), kShootFor);  // the earliest removal wins
  SoundManager* sounds = SoundManager::instance.Get();
  if (!shooting_ && sounds) sounds->PlaySound("siren");  // the chase begins
  shooting_ = true;
  // A draw other than 1, or a missing target, only skips this rocket; the next shot is still
  // scheduled below.
  if (vx::Random::Range(0, 2) == 1 && target.Get()) {
    const vx::Vec3 at = transform()->position() + vx::Vec3{0, kRocketHeight, 0};
    if (vx::GameObject* rocket = TakeRocket(at))
      if (Bullet* b = rocket->GetComponent<Bullet>()) {
        b->StartRocket(target.Get());
        if (sounds) sounds->PlaySound("rocketLaunch");
      }
  }
  Invoke(&Police::Shoot, kShotEvery);
}

void Police::GameOver(int reason) {
  Global* g = Global::inst.Get();
  const TextManager* texts = TextManager::instance.Get();
  // The reason completes the text key, for example "gameOverReason_1" for illegal passengers. It
  // is stored before the scene changes, because Global carries it over.
  if (g && texts) g->gameOverReason = texts->GetText("gameOverReason_" + std::to_string(reason));
  vx::Log::Info("PoliceControl GameOver");
  // Through the trip monitor when there is one: a test drive goes back to the title instead.
  if (UIRoute* route = vx::FindObjectOfType<UIRoute>())
    route->GameOver();
  else
    vx::SceneManager::LoadScene("GameOver");
}

}  // namespace game
