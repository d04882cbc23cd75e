// Log sinks: stderr and an optional file, both flushed per line so a crash loses nothing.
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace vx {
namespace {
struct LogState {
  LogLevel level = LogLevel::Info;
  bool toStderr = true;
  std::ofstream file;
  std::string lastProblem;
};
LogState& State() {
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
      break;
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (level < s.level || level == LogLevel::Off) return;
  if (level >= LogLevel::Warning) s.lastProblem.assign(message);
  if (s.toStderr) std::cerr << "[" << LevelName(level) << "] " << message << '\n';
  if (s.file.is_open()) s.file << "[" << LevelName(level) << "] " << message << std::endl;
}

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }
void Log::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }
const std::string& Log::LastProblem() { return State().lastProblem; }

bool Log::OpenFile(const std::filesystem::path& file) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (file.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  s.file.open(file, std::ios::app);
  return s.file.is_open();
}

}  // namespace vx
