// Loading, type-checked access and the debounced atomic write of a settings file. The JSON uses
// a float-typed document so floats are written in their shortest 32-bit form and read back
// bit-exactly.
#include "engine/storage/PrefsStore.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/BoundedJson.h"

namespace vx {
namespace {

using PrefsJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

void Log(const std::string& line) { std::cerr << "[prefs] " << line << '\n'; }

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {}

PrefsStore::~PrefsStore() {
  if (dirty_) Write();
}

void PrefsStore::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  Load();
}

void PrefsStore::Load() {
  std::error_code ec;
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file_, ec));
  if (!exists) return;  // first run: defaults, nothing to report

  std::string error;
  const std::optional<std::string> text = ReadWholeFile(file_, &error, kMaxFileBytes);
  if (!text) {
    SetAside(error);
    return;
  }
  std::optional<PrefsJson> parsed = ParseJsonBounded<PrefsJson>(*text, &error);
  if (!parsed) {
    SetAside(error);
    return;
  }
  const PrefsJson& doc = *parsed;
  if (!doc.is_object()) {
    SetAside("not a JSON object");
    return;
  }
  for (const auto& [key, value] : doc.items()) {
    if (value.is_number_integer()) {
      // Covers signed and unsigned JSON integers; prefs ints are 32-bit.
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (fits) {
        values_.emplace(key, static_cast<int>(value.get<std::int64_t>()));
        continue;
      }
    } else if (value.is_number_float() && std::isfinite(value.get<float>())) {
      values_.emplace(key, value.get<float>());
      continue;
    } else if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
      continue;
    }
    // The type name only: the value itself may be nested arbitrarily deep or be huge.
    Log("'" + file_.string() + "': ignoring key '" + key.substr(0, 100) + "' with an unsupported " +
        std::string(value.is_number() ? "number" : value.type_name()) + " value");
    keepLoadedText_ = true;
  }
  loadedText_ = *text;
}

// A key the game reads as another type than the file holds (a text where a number belongs) is
// not understood either: its next Set replaces it, so the file is kept aside first.
void PrefsStore::Misread() { keepLoadedText_ = loadedText_.has_value(); }

// The first write would drop what we could not read: the player's file is copied aside first.
bool PrefsStore::KeepUnreadOriginal() {
  if (!keepLoadedText_ || !loadedText_) {
    loadedText_.reset();
    return true;
  }
  const std::filesystem::path aside = FreeAsidePath();
  std::string error;
  if (!WriteFileAtomic(aside, *loadedText_, &error)) {
    Log("not rewriting '" + file_.string() + "': its unsupported values could not be kept aside (" + error + ")");
    return false;
  }
  Log("'" + file_.string() + "' held values this version does not use; the original is kept as '" +
      aside.string() + "'");
  loadedText_.reset();
  keepLoadedText_ = false;
  return true;
}

// Moves the unusable file out of the way so the next write cannot destroy what the player (or a
// bug) left there; an earlier .bad file is never overwritten.
std::filesystem::path PrefsStore::FreeAsidePath() const {
  std::filesystem::path aside = file_;
  aside += ".bad";
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
    aside = file_;
    aside += ".bad." + std::to_string(n);
  }
  return aside;
}

void PrefsStore::SetAside(const std::string& reason) {
  const std::filesystem::path aside = FreeAsidePath();
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Log("settings file '" + file_.string() + "' is unusable (" + reason + ") and could not be moved aside: " +
        ec.message() + "; using defaults");
  } else {
    Log("settings file '" + file_.string() + "' is unusable (" + reason + "); kept as '" + aside.string() +
        "', using defaults");
  }
}

int PrefsStore::GetInt(std::string_view key, int fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  if (value == nullptr) Misread();
  return value != nullptr ? *value : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const float* value = std::get_if<float>(&it->second);
  if (value == nullptr) Misread();
  return value != nullptr ? *value : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) {
  EnsureLoaded();
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&it->second);
  if (value == nullptr) Misread();
  return value != nullptr ? *value : std::string(fallback);
}

void PrefsStore::SetInt(std::string_view key, int value) {
  EnsureLoaded();
  auto [it, inserted] = values_.try_emplace(std::string(key), value);
  if (!inserted) {
    if (it->second == Value(value)) return;
    it->second = value;
  }
  Changed();
}

void PrefsStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log("refusing to store non-finite float under '" + std::string(key) + "'");
    return;
  }
  EnsureLoaded();
  auto [it, inserted] = values_.try_emplace(std::string(key), value);
  if (!inserted) {
    if (it->second == Value(value)) return;
    it->second = value;
  }
  Changed();
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  EnsureLoaded();
  auto [it, inserted] = values_.try_emplace(std::string(key), std::string(value));
  if (!inserted) {
    if (const std::string* old = std::get_if<std::string>(&it->second); old != nullptr && *old == value) return;
    it->second = std::string(value);
  }
  Changed();
}

bool PrefsStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

void PrefsStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

void PrefsStore::DeleteAll() {
  EnsureLoaded();
  if (values_.empty()) return;
  values_.clear();
  Changed();
}

void PrefsStore::Changed() {
  dirty_ = true;
  SaveIfDue();
}

bool PrefsStore::Save() {
  EnsureLoaded();
  return dirty_ ? Write() : true;
}

bool PrefsStore::SaveIfDue() {
  if (!dirty_) return true;
  if (everWritten_ && clock_() - lastWrite_ < kWriteInterval) return true;
  return Write();
}

bool PrefsStore::Write() {
  if (!KeepUnreadOriginal()) {
    lastWrite_ = clock_();
    everWritten_ = true;
    return false;
  }
  PrefsJson doc = PrefsJson::object();
  for (const auto& entry : values_) {
    const std::string& key = entry.first;  // a named reference: clang 14 cannot capture a binding
    std::visit([&doc, &key](const auto& v) { doc[key] = v; }, entry.second);
  }
  std::string error;
  // A failed write still counts as an attempt, so a broken disk is retried per interval, not per Set.
  lastWrite_ = clock_();
  everWritten_ = true;
  if (!WriteFileAtomic(file_, doc.dump(2) + "\n", &error)) {
    Log(error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace vx
