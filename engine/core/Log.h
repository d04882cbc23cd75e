// The diagnostic log: one line per message to stderr and to a log file once the program opened
// one. File lines carry a local time stamp; the file starts with a header line the program
// gives (version, platform, folders) and is rotated at a size cap. Nothing in the game reads the
// lines back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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
  // "debug", "info", "warning", "error", "off"; nullopt for anything else.
  static std::optional<LogLevel> ParseLevel(std::string_view name);

  // Keeps the lines written from now on in memory until OpenFile, which writes them after its
  // header: the header needs facts (the GL renderer) known only once the window is open.
  static void HoldUntilOpen();
  // Opens (appends to) the log file, rotating it first when it is at the size cap, and writes
  // `header` as a time-stamped line; an empty path closes the file.
  static bool OpenFile(const std::filesystem::path& file, std::string_view header = {});
  // Size cap of the log file and how many files are kept in all (the live one, file.1, ...).
  // A file that reaches the cap while writing is rotated too; its successor repeats the header.
  static void SetRotation(uint64_t maxBytes, int keepFiles);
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
