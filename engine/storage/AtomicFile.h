// Whole-file reads and crash-safe whole-file writes. Every file the game writes goes through
// WriteFileAtomic, so a crash or a full disk leaves either the old or the new content, never a mix.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// Writes `bytes` to a temp file beside `path`, flushes and fsyncs it, renames it over `path` and
// fsyncs the folder. Creates missing parent folders. Returns false and sets *error (if given) on
// failure; then `path` is untouched and no temp file is left behind.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// Larger than any file the game reads (the save and the catalogues are a few hundred kB at most).
inline constexpr std::size_t kMaxReadBytes = 64u << 20;

// The whole content of `path`, or nullopt with *error (if given) naming the file and the cause.
// Only regular files are read (a folder, a FIFO or a device is refused without blocking on it),
// and only up to `maxBytes`: a larger file is refused, not cut.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error,
                                         std::size_t maxBytes = kMaxReadBytes);

// Removes the temp files that WriteFileAtomic left in `folder` when its process died mid-write
// (".NAME.tmp-PID-N" whose PID is not running). Files of live processes stay. Returns how many
// were removed.
int RemoveStaleTempFiles(const std::filesystem::path& folder);

}  // namespace vx
