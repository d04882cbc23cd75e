// The game's stored settings: a static face over one PrefsStore on "prefs.json" in the config
// folder, opened lazily on first use. Write policy and file format: see PrefsStore.h.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vx {

class PrefsStore;

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // The stored value, or `fallback` when the key is missing or holds another type.
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});

  // Stores the value (replacing one of any type) and writes it (debounced).
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes pending changes now; false if the write failed (logged).
  static bool Save();
  // Cheap when nothing is pending; the app loop calls it once per frame.
  static void SaveIfDue();

  // Ends the current "run" (pending changes are written, the cache dropped) and makes the next
  // call load "prefs.json" from `configFolder` afresh. Also sets Folders' config folder.
  static void ResetForTests(const std::filesystem::path& configFolder);

 private:
  static PrefsStore& Store();
};

}  // namespace vx
