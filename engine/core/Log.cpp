// Log sinks: stderr and an optional file, both flushed per line so a crash loses nothing.
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <vector>

namespace vx {
namespace {
// Filters each message by level, sends it to stderr and appends it to a size-capped file, all
// through one shared state. Between HoldUntilOpen and OpenFile, stamped lines queue in memory and
// are then written after the header. Write watches the byte count and rotates the file before a
// line would pass the cap.
constexpr size_t kMaxHeldLines = 512;  // a start that never opens its file does not grow forever

struct LogState {
  LogLevel level = LogLevel::Info;
  bool toStderr = true;
  std::ofstream file;
  std::filesystem::path path;
  std::string header;
  uint64_t written = 0;  // bytes in the open file
  uint64_t maxBytes = 1024 * 1024;
  // Counts the live file too: 3 means file, file.1 and file.2.
  int keepFiles = 3;
  bool holding = false;
  std::vector<std::string> held;
  std::string lastProblem;
};
LogState& State() {
  // Built on first use, so logging also works from the initialisers of other static objects.
  static LogState state;
  return state;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      return "off";
  }
  return "";
}

// "2025-06-01 14:03:07.123", local time.
std::string TimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  // strftime's count excludes the terminator, so the milliseconds overwrite it and continue the
  // same string.
  std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(millis));
  return text;
}

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
  return file.string() + "." + std::to_string(n);
}

// file → file.1 → file.2 …; the oldest beyond keepFiles goes. Failures (another process rotated
// first) change nothing worse than a longer file.
void Rotate(const std::filesystem::path& file, int keepFiles) {
  // The error_code overloads do not throw, so a numbered file that does not exist yet is simply
  // passed over.
  std::error_code ec;
  if (keepFiles <= 1) {
    std::filesystem::remove(file, ec);
    return;
  }
  std::filesystem::remove(Numbered(file, keepFiles - 1), ec);
  // Runs from the oldest down so each target name is already free. With keepFiles 3, file.2 is
  // removed, file.1 becomes file.2, and then the live file becomes file.1.
  for (int i = keepFiles - 2; i >= 1; --i) std::filesystem::rename(Numbered(file, i), Numbered(file, i + 1), ec);
  std::filesystem::rename(file, Numbered(file, 1), ec);
}

void WriteFileLine(LogState& s, const std::string& line) {
  s.file << line << std::endl;
  s.written += line.size() + 1;
}

bool OpenAndStart(LogState& s) {
  std::error_code ec;
  const uint64_t size = std::filesystem::exists(s.path, ec) ? std::filesystem::file_size(s.path, ec) : 0;
  if (!ec && size >= s.maxBytes) Rotate(s.path, s.keepFiles);
  s.file.open(s.path, std::ios::app);
  if (!s.file.is_open()) return false;
  // Measured again after opening, since a rotation may have left a new, empty file.
  s.written = std::filesystem::file_size(s.path, ec);
  if (ec) s.written = 0;
  if (!s.header.empty()) WriteFileLine(s, TimeStamp() + " [info] " + s.header);
  return true;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (level < s.level || level == LogLevel::Off) return;
  // Recorded after the level filter but before any sink, so it works with stderr silenced and no
  // file open.
  if (level >= LogLevel::Warning) s.lastProblem.assign(message);
  if (s.toStderr) std::cerr << "[" << LevelName(level) << "] " << message << '\n';
  if (!s.file.is_open() && !s.holding) return;
  std::string line = TimeStamp() + " [" + LevelName(level) + "] ";
  line.append(message);
  if (!s.file.is_open()) {
    // Once the queue is full the earliest lines are kept and later ones are left out of the file.
    if (s.held.size() < kMaxHeldLines) s.held.push_back(std::move(line));
    return;
  }
  // The 1 is the newline: with a cap of 100 and 90 bytes written, a 10-byte line makes 101 and
  // rotates. An empty file is never rotated, so a line longer than the cap still gets written.
  if (s.written + line.size() + 1 > s.maxBytes && s.written > 0) {
    s.file.close();
    Rotate(s.path, s.keepFiles);
    if (!OpenAndStart(s)) return;
  }
  WriteFileLine(s, line);
}

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }
void Log::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }
const std::string& Log::LastProblem() { return State().lastProblem; }

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
  for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off})
    if (name == LevelName(level)) return level;
  return std::nullopt;
}

void Log::HoldUntilOpen() { State().holding = true; }

void Log::SetRotation(uint64_t maxBytes, int keepFiles) {
  LogState& s = State();
  // Zero or negative settings become 1; with a single file kept, rotation deletes the old log
  // instead of renaming it.
  s.maxBytes = maxBytes > 0 ? maxBytes : 1;
  s.keepFiles = keepFiles > 0 ? keepFiles : 1;
}

bool Log::OpenFile(const std::filesystem::path& file, std::string_view header) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  s.path = file;
  s.header.assign(header);
  // Closing also ends holding and discards the queued lines.
  if (file.empty()) {
    s.holding = false;
    s.held.clear();
    return true;
  }
  std::error_code ec;
  // A failure here is not reported separately; whether the file opens decides the result.
  std::filesystem::create_directories(file.parent_path(), ec);
  const bool ok = OpenAndStart(s);
  if (ok)
    for (const std::string& line : s.held) WriteFileLine(s, line);
  // The queue is emptied even when opening failed.
  s.held.clear();
  s.holding = false;
  return ok;
}

}  // namespace vx
