// GameLinks: the addresses that bind the game to the outside (its website, its store page),
// read from the authored tuning file, and the recommendation shared from the game-over screen
// and the options window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/DeviceServices.h"

namespace game {

struct GameLinks {
  static constexpr const char* kShareSubject = "Vexaloria Skyhopps";  // the English title, in every language
  static constexpr const char* kRecommendationId = "shareRecommendation";

  std::string website;    // opened by the website buttons
  std::string storeLink;  // appended to the recommendation

  // The "links" object of <folder>/tuning.json; a missing file or member leaves the address
  // empty (logged), which turns the website button and the link off rather than stopping the game.
  static GameLinks Load(const std::filesystem::path& folder);
  // The same from the game's authored data folder.
  static GameLinks Load();

  // The recommendation sentence in `lang` (0 English, anything else German), then the store link.
  std::string RecommendationText(int lang) const;
  // Shares the recommendation in the stored language "Lang" (default 0) with the English title.
  vx::ShareOutcome ShareRecommendation() const;
  // The notice a screen shows after sharing (text id and its fallback), or none where the
  // platform's own sheet is the feedback.
  struct Notice {
    const char* textId;
    const char* fallback;
  };
  static std::optional<Notice> NoticeAfterSharing(vx::ShareOutcome outcome);
};

}  // namespace game
