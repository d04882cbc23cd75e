// LeaderboardScreen: built whole when opened from the stored scores.
#include "game/services/LeaderboardScreen.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AchievementCatalogue.h"
#include "game/services/GPGSIds.h"
#include "game/services/LocalGameServices.h"
#include "game/services/ServicesUi.h"

namespace game {

// Draws the stored scores as a ranked table on its own canvas, replacing a leaderboard that is
// still open. The rows come from LocalGameServices::Leaderboard already sorted, so the index in
// that list is the rank. Scores are read once here, and later reports appear only when the screen
// is opened again.
LeaderboardScreen* LeaderboardScreen::Open(const LocalGameServices& services) {
  if (auto* old = vx::FindObjectOfType<LeaderboardScreen>()) old->Close();
  using UI = ServicesUi;
  vx::GameObject* root = UI::Canvas("LeaderboardScreen", 900);
  auto* screen = root->AddComponent<LeaderboardScreen>();
  UI::Stretch(root, "dim")->AddComponent<vx::Image>()->color = UI::kDim;
  vx::GameObject* panel = UI::Panel(root, "panel", {0.5f, 0.5f}, {0, 0}, {1100, 960}, UI::kPanel, 24, true)->gameObject();
  UI::Label(panel, "title", AchievementCatalogue::Text("leaderboard"), 56, vx::TextAnchor::MiddleLeft, {0, 1},
            {40, -24}, {700, 80}, UI::kText, true);
  vx::Button* close = UI::Button(panel, "closeButton", AchievementCatalogue::Text("close"), {1, 1}, {-30, -26}, {260, 72});
  // The listener asks the Ref at each click instead of keeping a raw pointer to a screen that may
  // be gone.
  vx::Ref<LeaderboardScreen> self = screen;
  close->onClick.AddListener([self] {
    if (LeaderboardScreen* s = self.Get()) s->Close();
  });

  // Header, then one row per place.
  auto columns = [&](vx::GameObject* row, const std::string& rank, const std::string& player, const std::string& trips,
                     vx::Color color, bool bold) {
    // Header and score rows both go through this helper, which keeps their columns aligned.
    UI::Label(row, "rank", rank, 34, vx::TextAnchor::MiddleLeft, {0, 0.5f}, {30, 0}, {140, 64}, color, bold);
    UI::Label(row, "player", player, 34, vx::TextAnchor::MiddleLeft, {0, 0.5f}, {190, 0}, {560, 64}, color, bold);
    UI::Label(row, "trips", trips, 34, vx::TextAnchor::MiddleRight, {1, 0.5f}, {-30, 0}, {220, 64}, color, bold);
  };
  vx::GameObject* header = UI::Node(panel, "header", {0.5f, 1}, {0, -124}, {1000, 56});
  columns(header, AchievementCatalogue::Text("rank"), AchievementCatalogue::Text("player"),
          AchievementCatalogue::Text("trips"), UI::kTextDim, true);

  // The same id that ReportScore files scores under; another id would give an empty list.
  const auto rows = services.Leaderboard(GPGSIds::leaderboard_highscore__number_of_trips);
  if (rows.empty())
    UI::Label(panel, "noScores", AchievementCatalogue::Text("noScores"), 34, vx::TextAnchor::MiddleCenter, {0.5f, 0.5f},
              {0, 0}, {1000, 80}, UI::kTextDim);
  // Counts drawn rows apart from the rank, because places can be skipped.
  int shown = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    // Past the tenth place only the player's own row is drawn. With the player in 15th place the
    // loop skips indexes 10 to 13, then draws index 14 as "LeaderboardRow10" with the rank "15.".
    if (static_cast<int>(i) >= kPlaces && !r.me) continue;
    const float y = -196.0f - 72.0f * static_cast<float>(shown);
    vx::Image* bg = UI::Panel(panel, "LeaderboardRow" + std::to_string(shown), {0.5f, 1}, {0, y}, {1000, 64},
                              r.me ? UI::kAccent.WithAlpha(0.25f) : UI::kRow, 14);
    if (r.me) {
      bg->outlineWidth = 2;
      bg->outlineColor = UI::kAccent;
    }
    // Gold goes to the first place, whoever holds it; the player's own row is told apart by its
    // background, outline and bold text.
    const vx::Color color = i == 0 ? UI::kGold : UI::kText;
    columns(bg->gameObject(), std::to_string(i + 1) + ".",
            r.me ? r.profile + " " + AchievementCatalogue::Text("you") : r.profile, std::to_string(r.best), color, r.me);
    ++shown;
  }
  return screen;
}

// The component sits on the canvas root, so the whole screen goes with it.
void LeaderboardScreen::Close() { vx::Destroy(gameObject()); }

}  // namespace game
