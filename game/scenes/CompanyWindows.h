// CompanyWindows: builders of the control room's company windows — garage (window 4) with its
// turntable in the garage bay, news (2), finance (5) and marketing (6) — in the game's UI style,
// with the authored values of tuning.json ("garage", "finance", "marketing").
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class BusGarage;
class Finance;
class GarageUI;
class Marketing;
class NewsManager;
class WindowManager;

// Where the turntable stands in the room and where the garage camera looks from.
inline constexpr vx::Vec3 kTurntablePosition{17.5f, 0.0f, 3.0f};

// A number of tuning.json's `section` (garage, finance, marketing), else `fallback`.
double CompanyTuningValue(const char* section, const char* key, double fallback);

// Registers "BusModel0".."BusModel4" (the catalogue's model templates) unless already there.
void RegisterBusModelPrefabs();

// The garage bay's turntable (a lit disc) under `roomRoot` (nullptr: the scene root).
BusGarage* BuildGarageBay(vx::GameObject* roomRoot);
// The garage window inside `panel` (a full-window node); `windowManager` serves its back button.
GarageUI* BuildGarageWindow(vx::GameObject& panel, BusGarage* turntable, WindowManager* windowManager);
// The newspaper front page.
NewsManager* BuildNewsWindow(vx::GameObject& panel);
// Four credit rows with take and return buttons.
Finance* BuildFinanceWindow(vx::GameObject& panel);
// One row per marketing action, each with its price button.
Marketing* BuildMarketingWindow(vx::GameObject& panel);

}  // namespace game
