// The diagnostic log: one line per message to stderr and, once a data folder is known, to a
// log file there. Lines are for developers; nothing in the game reads them back.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>

namespace vx {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
 public:
  static void Write(LogLevel level, std::string_view message);
  // Messages below this level are dropped (default Info).
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // Opens (appends to) the log file; an empty path closes it.
  static bool OpenFile(const std::filesystem::path& file);
  // Silences stderr (tests that provoke errors keep their output readable).
  static void SetStderrEnabled(bool enabled);
  // The most recent line written at Warning or above (tests read it).
  static const std::string& LastProblem();

  template <class... A>
  static void Debug(const A&... parts) {
    Compose(LogLevel::Debug, parts...);
  }
  template <class... A>
  static void Info(const A&... parts) {
    Compose(LogLevel::Info, parts...);
  }
  template <class... A>
  static void Warning(const A&... parts) {
    Compose(LogLevel::Warning, parts...);
  }
  template <class... A>
  static void Error(const A&... parts) {
    Compose(LogLevel::Error, parts...);
  }

 private:
  template <class... A>
  static void Compose(LogLevel level, const A&... parts) {
    if (level < Level()) return;
    std::ostringstream out;
    (out << ... << parts);
    Write(level, out.str());
  }
};

}  // namespace vx
