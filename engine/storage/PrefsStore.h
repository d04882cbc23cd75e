// One settings file of ints, 32-bit floats and strings, kept in memory and written atomically.
// PlayerPrefs is the game's static face of one of these; tests use instances directly.
//
// Write policy: every change marks the store dirty and is written at once, unless the previous
// write was less than kWriteInterval ago (a volume slider being dragged); then the change waits
// for the next Set after the interval, SaveIfDue() (the app loop calls it every frame), Save(),
// or the destructor. So an isolated change is on disk immediately and a drag costs a few writes.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vx {

class PrefsStore {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Clock = std::function<TimePoint()>;
  static constexpr std::chrono::milliseconds kWriteInterval{500};
  // A settings file is a few hundred bytes; a larger one is not ours and is set aside unread.
  static constexpr std::size_t kMaxFileBytes = 1u << 20;

  // Nothing is read until the first call; `clock` defaults to the steady clock (tests inject one).
  explicit PrefsStore(std::filesystem::path file, Clock clock = {});
  // Writes a pending change, as a normal exit would.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // The stored value, or `fallback` when the key is missing or holds another type. A value of
  // another type that came from the file makes the next write keep the file aside first.
  int GetInt(std::string_view key, int fallback = 0);
  float GetFloat(std::string_view key, float fallback = 0.0f);
  std::string GetString(std::string_view key, std::string_view fallback = {});

  // Stores the value (replacing one of any type). A non-finite float is refused with a log line.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key);
  // Removing a key that does not exist changes nothing and writes nothing.
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes pending changes now; true when nothing was pending or the write succeeded.
  bool Save();
  // Writes pending changes only once kWriteInterval has passed since the last write.
  bool SaveIfDue();
  bool HasPendingChanges() const { return dirty_; }

  const std::filesystem::path& File() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void EnsureLoaded();
  void Load();
  // Renames an unreadable file (a folder, a FIFO, a device, too large, not JSON) to a free
  // ".bad" name, so that nothing the player had there is overwritten.
  void SetAside(const std::string& reason);
  std::filesystem::path FreeAsidePath() const;
  bool KeepUnreadOriginal();
  void Changed();
  bool Write();

  std::filesystem::path file_;
  Clock clock_;
  std::map<std::string, Value, std::less<>> values_;
  void Misread();

  // The file as read, until the first write; when it held something we did not understand
  // (keepLoadedText_), that write copies it to a ".bad" name first.
  std::optional<std::string> loadedText_;
  bool keepLoadedText_ = false;
  bool loaded_ = false;
  bool dirty_ = false;
  bool everWritten_ = false;
  TimePoint lastWrite_{};
};

}  // namespace vx
