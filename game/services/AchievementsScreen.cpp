// AchievementsScreen: built whole when opened; it shows the state of that moment.
#include "game/services/AchievementsScreen.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AchievementCatalogue.h"
#include "game/services/LocalGameServices.h"
#include "game/services/ServicesUi.h"
#include "game/state/Global.h"

namespace game {

namespace {

// Draws the list of achievements as one canvas, with a row each for icon, texts, progress bar and
// unlock state. Open joins three sources: the catalogue for what to show, the services' stored
// states for what is unlocked, and the game state for how far the open goals have come. Amount
// writes the figures of unmet goals as whole numbers. Nothing is refreshed afterwards, so a change
// shows only after the screen is opened again.
std::string Amount(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

}  // namespace

AchievementsScreen* AchievementsScreen::Open(const LocalGameServices& services) {
  // A second opening replaces the screen instead of laying another canvas over it.
  if (auto* old = vx::FindObjectOfType<AchievementsScreen>()) old->Close();
  using UI = ServicesUi;
  const int lang = AchievementCatalogue::Language();
  vx::GameObject* root = UI::Canvas("AchievementsScreen", 900);
  auto* screen = root->AddComponent<AchievementsScreen>();
  UI::Stretch(root, "dim")->AddComponent<vx::Image>()->color = UI::kDim;
  vx::GameObject* panel = UI::Panel(root, "panel", {0.5f, 0.5f}, {0, 0}, {1500, 1010}, UI::kPanel, 24, true)->gameObject();
  UI::Label(panel, "title", AchievementCatalogue::Text("achievements"), 56, vx::TextAnchor::MiddleLeft, {0, 1},
            {40, -24}, {900, 80}, UI::kText, true);
  vx::Button* close = UI::Button(panel, "closeButton", AchievementCatalogue::Text("close"), {1, 1}, {-30, -26}, {260, 72});
  // The listener holds a Ref and asks it at each click, so it needs no raw pointer to a screen
  // that may be gone.
  vx::Ref<AchievementsScreen> self = screen;
  close->onClick.AddListener([self] {
    if (AchievementsScreen* s = self.Get()) s->Close();
  });

  const Global* g = Global::inst.Get();
  // One state per catalogue entry in the same order, which is why states[i] belongs to entries[i]
  // below.
  const auto states = services.AchievementStates();
  for (std::size_t i = 0; i < AchievementCatalogue::entries.size(); ++i) {
    const AchievementInfo& a = AchievementCatalogue::entries[i];
    const LocalGameServices::AchievementState& st = states[i];
    // The unlock time doubles as the flag: an empty one means still locked.
    const bool unlocked = !st.unlockedAt.empty();
    // Rows are 112 high with a gap of 12. The seventh starts at -130 - 124 * 6 = -874 and ends at
    // -986, inside the panel's 1010, so an eighth would not fit.
    vx::GameObject* row = UI::Panel(panel, "Achievement" + std::to_string(i), {0.5f, 1}, {0, -130.0f - 124.0f * i},
                                    {1420, 112}, UI::kRow, 16)->gameObject();
    // Icon: the achievement's colour once unlocked, grey before.
    vx::Image* icon = UI::Panel(row, "icon", {0, 0.5f}, {14, 0}, {88, 88}, unlocked ? a.color : UI::kLocked, 44);
    icon->outlineWidth = 3;
    icon->outlineColor = unlocked ? UI::kGold : UI::kTextDim.WithAlpha(0.5f);
    UI::Label(icon->gameObject(), "glyph", a.glyph, a.glyph.size() > 2 ? 30 : 38, vx::TextAnchor::MiddleCenter,
              {0.5f, 0.5f}, {0, 0}, {88, 88}, unlocked ? UI::kDark : UI::kTextDim, true);
    UI::Label(row, "name", a.name[lang], 34, vx::TextAnchor::MiddleLeft, {0, 1}, {124, -6}, {590, 46},
              unlocked ? UI::kGold : UI::kText, true);
    UI::Label(row, "condition", a.condition[lang], 24, vx::TextAnchor::MiddleLeft, {0, 0}, {124, 4}, {576, 60},
              UI::kTextDim);

    // Progress: measured from the game state; 100 % once the services hold it unlocked.
    double fraction = st.percent / 100.0;
    std::string detail;
    if (!unlocked && g) {
      fraction = 0;
      for (const AchievementGoal& goal : a.goals) {
        const double now = AchievementCatalogue::Current(goal.stat, *g);
        // Goals share the bar equally, and the clamp keeps a surplus in one from covering for
        // another: with two goals, one met and one at 30 of 60, the result is 0.5 + 0.25 = 0.75.
        fraction += std::clamp(now / goal.target, 0.0, 1.0) / static_cast<double>(a.goals.size());
        // Goals already met count in the bar but are left out of the list of what is missing.
        if (now >= goal.target) continue;
        if (!detail.empty()) detail += "   ";
        const std::string statName = AchievementCatalogue::Text("stat_" + goal.stat);
        // This stat is 0 or 1, so "0/1" would tell the player nothing; its name alone is shown.
        if (goal.stat == "noCredit") detail += statName;
        else detail += Amount(std::min(now, goal.target)) + "/" + Amount(goal.target) + " " + statName;
      }
    }
    // An unlocked achievement stays full even if the game state has since fallen below the target,
    // for instance after money was spent.
    if (unlocked) fraction = 1;
    char pct[16];
    // The cast cuts off decimals, so 99.9 still reads 99. The tiny addition makes up for rounding
    // in doubles: 0.29 * 100 comes out just under 29 and would otherwise show 28.
    std::snprintf(pct, sizeof pct, "%d %%", static_cast<int>(fraction * 100 + 1e-9));
    // Progress column: percent, bar, and what is still missing (two lines at most).
    UI::Label(row, "progress", pct, 28, vx::TextAnchor::MiddleLeft, {0, 1}, {724, -4}, {440, 34}, UI::kText, true);
    UI::Panel(row, "progressTrack", {0, 1}, {724, -42}, {440, 14}, UI::kDark, 7);
    // At least as wide as it is high, so that the rounded ends keep their shape; the alpha below
    // hides this stub when there is no progress.
    vx::Image* fill = UI::Panel(row, "progressFill", {0, 1}, {724, -42},
                                {std::max(14.0f, 440.0f * static_cast<float>(fraction)), 14},
                                unlocked ? UI::kGold : UI::kAccent, 7);
    fill->SetAlpha(fraction > 0 ? 1.0f : 0.0f);
    UI::Label(row, "detail", detail, 19, vx::TextAnchor::UpperLeft, {0, 1}, {724, -60}, {440, 50}, UI::kTextDim);
    UI::Label(row, "unlocked",
              unlocked ? AchievementCatalogue::Text("unlocked") + "\n" + ServicesUi::Date(st.unlockedAt, lang)
                       : AchievementCatalogue::Text("locked"),
              24, vx::TextAnchor::MiddleRight, {1, 0.5f}, {-20, 0}, {220, 96}, unlocked ? UI::kGold : UI::kTextDim);
  }
  return screen;
}

// The component sits on the canvas root, so this removes the dimming, the panel and all rows
// together.
void AchievementsScreen::Close() { vx::Destroy(gameObject()); }

}  // namespace game
