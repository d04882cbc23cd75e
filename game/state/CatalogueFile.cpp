// CatalogueFile: parsing and the shared checks of the authored catalogues.
#include "game/state/CatalogueFile.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedJson.h"

namespace game {

CatalogueFile::CatalogueFile(std::filesystem::path file) : file_(std::move(file)) {
  std::string problem;
  std::optional<std::string> text = vx::ReadWholeFile(file_, &problem);
  if (!text) {
    error_ = file_.string() + ": cannot be read (" + problem + ")";
    return;
  }
  std::optional<Json> doc = vx::ParseJsonBounded<Json>(*text, &problem);
  if (!doc) {
    error_ = file_.string() + ": " + problem;
    return;
  }
  doc_ = std::move(*doc);
  // A document of another shape stays in doc_, so ok() must be checked before members are looked
  // up.
  if (!doc_.is_object()) error_ = file_.string() + ": the document must be a JSON object";
}

bool CatalogueFile::Fail(const std::string& where, const std::string& problem) {
  // The first problem wins, so a follow-on failure cannot hide its cause. An empty `problem` means
  // `where` already holds the whole message, as when ReadList passes ctx.error.
  if (error_.empty()) error_ = file_.string() + ": " + where + (problem.empty() ? "" : ": " + problem);
  return false;
}

bool CatalogueFile::RequireText(const std::string& where, const std::string& text) {
  if (text.empty()) return Fail(where, "empty; every entry carries its English and German text");
  return true;
}

// The result points into doc_, so it must not outlive this object. An earlier error also gives
// null, and that error stays the one reported.
const Json* CatalogueFile::List(const char* key, std::size_t minCount) {
  if (!ok()) return nullptr;
  auto it = doc_.find(key);
  if (it == doc_.end()) {
    Fail(key, "missing");
    return nullptr;
  }
  if (!it->is_array()) {
    Fail(key, "expected an array");
    return nullptr;
  }
  if (it->size() < minCount) {
    Fail(key, "holds " + std::to_string(it->size()) + " entries, the game needs at least " + std::to_string(minCount));
    return nullptr;
  }
  // Checking the elements up front lets callers look up members by name in each entry, as
  // LoadBuses does with "model".
  for (std::size_t i = 0; i < it->size(); ++i)
    if (!(*it)[i].is_object()) {
      Fail(std::string(key) + "[" + std::to_string(i) + "]", "expected an object");
      return nullptr;
    }
  return &*it;
}

}  // namespace game
