// Font lookup (fontconfig) and the ImGui atlas ladder of sizes.
#include "engine/render/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace vx {
namespace {

// Load fills one shared table with a font pointer per face and size, Get picks from it, and Reset
// empties it. The fonts belong to the ImGui atlas, so the pointers must be dropped with Reset once
// that context is gone. FindFile supplies the path of each face, and a face without one gets
// ImGui's built-in font in its slots.
struct Loaded {
  std::array<ImFont*, Fonts::kSizes.size()> regular{};
  std::array<ImFont*, Fonts::kSizes.size()> bold{};
};

Loaded& loaded() {
  static Loaded l;
  return l;
}

// Latin with German letters, typographic quotes and dashes, the euro sign.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0152, 0x0153, 0x2013, 0x2014, 0x2018, 0x201E,
                           0x2022, 0x2026, 0x20AC, 0x20AC, 0};

}  // namespace

std::string Fonts::FindFile(const char* family, bool bold) {
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* matchedFamily = nullptr;
    FcChar8* path = nullptr;
    // The weight is compared as well as the family, so a regular face offered for a bold request
    // is refused, and the other way round.
    int weight = 0;
    // fontconfig always answers something; only take the face we asked for.
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(matchedFamily)) == family &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
        (weight >= FC_WEIGHT_BOLD) == bold && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<char*>(path);
    // The path string belongs to the match, so it has been copied into `file` before this frees
    // it.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

bool Fonts::Load(std::string* warning) {
  ImGuiIO& io = ImGui::GetIO();
  Loaded& l = loaded();
  bool complete = true;
  // The ladder fills a little over half of a power-of-two height; the rest would be texture
  // memory holding nothing (GL 3.3 takes any size).
  io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  for (bool bold : {false, true}) {
    const std::string file = FindFile("DejaVu Sans", bold);
    auto& slots = bold ? l.bold : l.regular;
    for (size_t i = 0; i < kSizes.size(); ++i) {
      ImFont* font = nullptr;
      if (!file.empty() && std::filesystem::exists(file)) {
        // Oversampling places small glyphs between pixels sharply; at 40 px and up it cannot be
        // seen, and the large sizes are most of the atlas (ImGui rasterises 3x wide by default).
        ImFontConfig config;
        config.OversampleH = kSizes[i] < 40 ? 2 : 1;
        font = io.Fonts->AddFontFromFileTTF(file.c_str(), kSizes[i], &config, kRanges);
      }
      if (!font) {
        ImFontConfig config;
        config.SizePixels = kSizes[i];
        font = io.Fonts->AddFontDefault(&config);
        if (complete && warning)
          *warning = std::string("font DejaVu Sans") + (bold ? " Bold" : "") + " not found; using ImGui's own";
        complete = false;
      }
      slots[i] = font;
    }
  }
  io.FontDefault = l.regular[2];  // 24 px
  if (!complete) Log::Warning(warning ? *warning : std::string("DejaVu Sans not found; using ImGui's font"));
  return complete;
}

ImFont* Fonts::Get(bool bold, float pixelSize) {
  const Loaded& l = loaded();
  const auto& slots = bold ? l.bold : l.regular;
  size_t best = 0;
  // The strict comparison gives ties to the smaller size: 30 is 2 away from both 28 and 32 and
  // gets 28.
  for (size_t i = 1; i < kSizes.size(); ++i)
    if (std::fabs(kSizes[i] - pixelSize) < std::fabs(kSizes[best] - pixelSize)) best = i;
  if (slots[best]) return slots[best];
  // Reached when the slot is empty, before Load or after Reset; GetFont needs a live context.
  return ImGui::GetCurrentContext() ? ImGui::GetFont() : nullptr;
}

void Fonts::Reset() { loaded() = Loaded{}; }

}  // namespace vx
