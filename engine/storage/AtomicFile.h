// Whole-file reads and crash-safe whole-file writes. Every file the game writes goes through
// WriteFileAtomic, so a crash or a full disk leaves either the old or the new content, never a mix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// Writes `bytes` to a temp file beside `path`, flushes and fsyncs it, renames it over `path` and
// fsyncs the folder. Creates missing parent folders. Returns false and sets *error (if given) on
// failure; then `path` is untouched and no temp file is left behind.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// The whole content of `path`, or nullopt with *error (if given) naming the file and the cause.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error);

}  // namespace vx
