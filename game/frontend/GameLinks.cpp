// GameLinks: reading the addresses and composing the recommendation.
#include "game/frontend/GameLinks.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/SoundFolder.h"
#include "game/services/TextManager.h"
#include "game/state/CatalogueFile.h"

namespace game {
namespace {

// Used when the catalogue lacks the sentence, so a share never goes out as a bare link.
constexpr const char* kFallbackSentence[2] = {
    "Run your own interplanetary bus company in Vexaloria Skyhopps!",
    "Gründe dein eigenes interplanetares Busunternehmen in Vexaloria Skyhopps!"};

// Gives an empty string both for an unknown id and for an entry without text in that language, so
// the caller needs a single test before falling back. The first entry with a matching id decides.
std::string TextIn(const std::string& id, int lang) {
  if (const TextManager* texts = TextManager::instance.Get())
    for (const TextEntry& e : texts->textEntries)
      if (e.id == id) {
        // The unsigned cast turns a negative language into a huge index, so the one upper bound
        // check covers both ends.
        const auto i = static_cast<std::size_t>(lang);
        return i < e.text.size() ? e.text[i] : std::string{};
      }
  return {};
}

// A bad link costs only itself: it comes back empty with a warning, and the other one is still
// read.
std::string ReadLink(const Json& links, const char* key, const std::filesystem::path& file) {
  auto it = links.find(key);
  if (it == links.end() || !it->is_string()) {
    vx::Log::Warning(file.string(), ": links.", key, " is missing; the game goes without it");
    return {};
  }
  return it->template get<std::string>();
}

}  // namespace

// No failure handled here stops the game. An unreadable file or a missing "links" object returns
// the members' initial values after a warning.
GameLinks GameLinks::Load(const std::filesystem::path& folder) {
  GameLinks out;
  const std::filesystem::path file = folder / "tuning.json";
  CatalogueFile cat(file);
  if (!cat.ok()) {
    vx::Log::Warning(cat.Error());
    return out;
  }
  auto links = cat.Document().find("links");
  // The end test must come first, because an end iterator may not be dereferenced.
  if (links == cat.Document().end() || !links->is_object()) {
    vx::Log::Warning(file.string(), ": no \"links\" object; the game goes without website and store link");
    return out;
  }
  out.website = ReadLink(*links, "website", file);
  out.storeLink = ReadLink(*links, "storeLink", file);
  return out;
}

GameLinks GameLinks::Load() { return Load(AuthoredDataFolder()); }

std::string GameLinks::RecommendationText(int lang) const {
  // Any language other than 0 counts as 1, which keeps the index inside the two fallback
  // sentences: a stored 7 selects the German one.
  const int l = lang != 0 ? 1 : 0;
  std::string sentence = TextIn(kRecommendationId, l);
  if (sentence.empty()) sentence = kFallbackSentence[l];
  // Without a store link the sentence goes out alone, with no trailing blank.
  return storeLink.empty() ? sentence : sentence + " " + storeLink;
}

vx::ShareOutcome GameLinks::ShareRecommendation() const {
  // Read at the moment of sharing, so a language change takes effect with the next share.
  const int lang = vx::PlayerPrefs::GetInt(TextManager::kLanguageKey, 0);
  return vx::DeviceServices::Get().ShareText(RecommendationText(lang), kShareSubject);
}

// An empty result means there is nothing to show. Outcomes that break out of the switch, and
// values it doesn't list, share the return at the end.
std::optional<GameLinks::Notice> GameLinks::NoticeAfterSharing(vx::ShareOutcome outcome) {
  switch (outcome) {
    case vx::ShareOutcome::CopiedToClipboard:
      return Notice{"shareCopied", "Copied to the clipboard"};
    case vx::ShareOutcome::Failed:
      return Notice{"shareFailed", "Sharing did not work"};
    case vx::ShareOutcome::SheetShown:
    case vx::ShareOutcome::Recorded:
      break;  // the platform's own sheet is the feedback
  }
  return std::nullopt;
}

}  // namespace game
