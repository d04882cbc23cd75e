// CatalogueFile: reading an authored catalogue (data/*.json) strictly. Every error names the
// file, the entry and the field ("…/buses.json: busTypes[2].seats: missing"), because a broken
// catalogue stops the game at start and the message is all the author gets.
#pragma once

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/state/JsonCodec.h"

namespace game {

class CatalogueFile {
 public:
  // Opens and parses `file`; the file's own problems are reported through Error().
  explicit CatalogueFile(std::filesystem::path file);

  bool ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const Json& Document() const { return doc_; }

  // Reads the array member `key`: each element with every member required; with `idsArePositions`
  // each element's "id" must equal its index. False (and Error()) at the first problem.
  template <class T> bool ReadList(const char* key, std::vector<T>& out, bool idsArePositions, std::size_t minCount);
  // Reads the object member `key` with every member required.
  template <class T> bool ReadObject(const char* key, T& out);
  // Records a problem at `where` (an entry or field path) unless one is recorded already.
  bool Fail(const std::string& where, const std::string& problem);
  // Both language texts of an entry must be there and not empty.
  bool RequireText(const std::string& where, const std::string& text);
  // The member `key` of the document as an array of objects; null (and Error()) otherwise.
  const Json* List(const char* key, std::size_t minCount);

 private:
  std::filesystem::path file_;
  Json doc_;
  std::string error_;
};

template <class T>
bool CatalogueFile::ReadList(const char* key, std::vector<T>& out, bool idsArePositions, std::size_t minCount) {
  const Json* list = List(key, minCount);
  if (!list) return false;
  std::vector<T> items(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    ReadContext ctx;
    ctx.requireAll = true;
    ctx.path = std::string(key) + "[" + std::to_string(i) + "]";
    if (!FromJson((*list)[i], items[i], ctx)) return Fail(ctx.error, "");
    if constexpr (requires { { items[i].id } -> std::convertible_to<int>; }) {
      if (idsArePositions && items[i].id != static_cast<int>(i))
        return Fail(ctx.path + ".id", "is " + std::to_string(items[i].id) + ", must equal its position " +
                                          std::to_string(i));
    }
  }
  out = std::move(items);
  return true;
}

template <class T> bool CatalogueFile::ReadObject(const char* key, T& out) {
  if (!ok()) return false;
  auto it = doc_.find(key);
  if (it == doc_.end()) return Fail(key, "missing");
  ReadContext ctx;
  ctx.requireAll = true;
  ctx.path = key;
  if (!FromJson(*it, out, ctx)) return Fail(ctx.error, "");
  return true;
}

}  // namespace game
