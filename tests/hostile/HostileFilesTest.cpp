// Every hostile file of the corpus (tests/hostile/files, plus the big, nested and special ones
// made here) put in place of the save, the settings and each catalogue, one real start each:
// no crash, no hang, and the file the player (or author) had is still there, byte for byte
// (the save and the settings may move it to a ".bad" name; catalogues stay untouched).
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

enum class Kind { Save, Prefs, Catalogue };
struct Target {
  const char* name;
  Kind kind;
  const char* file;
};

const Target kTargets[] = {
    {"save", Kind::Save, "savegame.txt"},          {"prefs", Kind::Prefs, "prefs.json"},
    {"buses", Kind::Catalogue, "buses.json"},      {"passengers", Kind::Catalogue, "passengers.json"},
    {"tuning", Kind::Catalogue, "tuning.json"},    {"texts", Kind::Catalogue, "texts.json"},
    {"sounds", Kind::Catalogue, "sounds.json"},    {"planets", Kind::Catalogue, "planets.json"},
    {"streets", Kind::Catalogue, "streets.json"},  {"tutorials", Kind::Catalogue, "tutorials.json"},
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What a file is, enough to tell whether it survived: its type, and its bytes (or size when big).
struct Signature {
  fs::file_type type = fs::file_type::none;
  std::string content;
  std::uintmax_t size = 0;
  bool operator==(const Signature&) const = default;
};

Signature SignatureOf(const fs::path& p) {
  Signature s;
  std::error_code ec;
  s.type = fs::symlink_status(p, ec).type();
  if (s.type == fs::file_type::regular) {
    s.size = fs::file_size(p, ec);
    if (s.size <= (4u << 20)) s.content = ReadAll(p);
  } else if (s.type == fs::file_type::symlink) {
    s.content = fs::read_symlink(p, ec).string();
  } else if (s.type == fs::file_type::directory) {
    for (const auto& e : fs::directory_iterator(p, ec)) s.content += e.path().filename().string() + "\n";
  }
  return s;
}

bool PrefsValuesKept(const Signature& before, const fs::path& now) {
  if (before.type != fs::file_type::regular) return false;
  const nlohmann::json old = nlohmann::json::parse(before.content, nullptr, false);
  const nlohmann::json fresh = nlohmann::json::parse(ReadAll(now), nullptr, false);
  if (!old.is_object() || !fresh.is_object()) return false;
  for (const auto& [key, value] : old.items()) {
    auto it = fresh.find(key);
    if (it == fresh.end()) return false;
    const bool same = value.is_number_float() && it->is_number()
                          ? static_cast<float>(value.get<double>()) == static_cast<float>(it->get<double>())
                          : value == *it;
    if (!same) return false;
  }
  return true;
}

// A case: the committed file, or a maker for what cannot (or should not) be committed.
struct Case {
  std::string name;
  std::function<void(const fs::path&)> make;
};

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  const fs::path corpus = fs::path(VX_SOURCE_DIR) / "tests/hostile/files";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(corpus)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
#if defined(VX_SANITIZE)
  // A sanitizer build starts the game several times slower: every fourth corpus file there
  // (the Release suite runs them all); the special files made below always run.
  constexpr size_t kStride = 4;
#else
  constexpr size_t kStride = 1;
#endif
  for (size_t i = 0; i < files.size(); i += kStride) {
    const fs::path f = files[i];
    cases.push_back({f.filename().string(), [f](const fs::path& to) { fs::copy_file(f, to); }});
  }
  auto write = [](const fs::path& to, const std::string& bytes) { std::ofstream(to, std::ios::binary) << bytes; };
  cases.push_back({"<sparse 100 MB>", [](const fs::path& to) {
                     std::ofstream(to) << "{";
                     fs::resize_file(to, 100u << 20);
                   }});
  cases.push_back({"<nested 100000>", [write](const fs::path& to) {
                     write(to, "{\"money\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
                   }});
  cases.push_back({"<2 MB object>", [write](const fs::path& to) {
                     write(to, "{\"Lang\":1,\"pad\":\"" + std::string(2u << 20, 'p') + "\"}");
                   }});
  cases.push_back({"<fifo>", [](const fs::path& to) { ASSERT_EQ(::mkfifo(to.c_str(), 0644), 0); }});
  cases.push_back({"<link to /dev/zero>", [](const fs::path& to) { fs::create_symlink("/dev/zero", to); }});
  cases.push_back({"<link to /dev/urandom>", [](const fs::path& to) { fs::create_symlink("/dev/urandom", to); }});
  cases.push_back({"<dangling link>", [](const fs::path& to) { fs::create_symlink("nowhere.json", to); }});
  cases.push_back({"<link loop>", [](const fs::path& to) { fs::create_symlink(to.filename(), to); }});
  cases.push_back({"<folder>", [](const fs::path& to) { fs::create_directories(to / "inside"); }});
  cases.push_back({"<unreadable>", [write](const fs::path& to) {
                     write(to, "{}");
                     fs::permissions(to, fs::perms::none);
                   }});
  return cases;
}

struct Outcome {
  int exitCode = 0;
  bool signaled = false, hung = false;
  std::string output;
};

Outcome RunGame(const fs::path& dir, const std::string& extra) {
  std::ofstream(dir / "script.txt") << "frames 3\nstate\nquit\n";
  // The sanitizers' own exit code tells their reports apart from the game's exit 1.
  const std::string cmd = "ASAN_OPTIONS=exitcode=86:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:exitcode=86 "
                          "timeout -s KILL 60 " + std::string(VX_GAME_BINARY) + " --headless --seed 1 --data-dir " +
                          (dir / "data").string() + " --config-dir " + (dir / "config").string() + " --script " +
                          (dir / "script.txt").string() + " " + extra + " 2>&1";
  Outcome out;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) out.output += buffer;
  const int status = ::pclose(pipe);
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  out.hung = out.exitCode == 137;  // timeout's KILL
  out.signaled = !out.hung && (out.exitCode >= 128 || out.exitCode == 86 || out.exitCode < 0);
  return out;
}

class HostileFiles : public ::testing::TestWithParam<Target> {};

TEST_P(HostileFiles, NoCrashNoHangNothingLost) {
  const Target& target = GetParam();
  const fs::path root = fs::temp_directory_path() / ("vx_hostile_" + std::string(target.name) + "_" +
                                                     std::to_string(::getpid()));
  int tried = 0, crashed = 0, hung = 0, lost = 0;
  for (const Case& c : AllCases()) {
    SCOPED_TRACE(std::string(target.name) + " <- " + c.name);
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto& e : fs::recursive_directory_iterator(root, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
    fs::remove_all(root, ec);
    fs::create_directories(root / "data");
    fs::create_directories(root / "config");
    std::string extra;
    fs::path file;
    if (target.kind == Kind::Catalogue) {
      fs::copy(fs::path(VX_SOURCE_DIR) / "data", root / "game", fs::copy_options::recursive);
      extra = "--game-data " + (root / "game").string();
      file = root / "game" / target.file;
      fs::remove(file);
    } else {
      file = (target.kind == Kind::Save ? root / "data" : root / "config") / target.file;
    }
    c.make(file);
    const Signature before = SignatureOf(file);
    const Outcome out = RunGame(root, extra);
    ++tried;
    if (out.hung) ++hung;
    if (out.signaled) ++crashed;
    EXPECT_FALSE(out.hung);
    EXPECT_FALSE(out.signaled) << out.output.substr(0, 4000);
    if (target.kind == Kind::Catalogue) {
      // Either the file happens to be a valid catalogue, or the start stops naming it.
      EXPECT_TRUE(out.exitCode == 0 || out.exitCode == 1) << out.exitCode;
      if (out.exitCode == 1) EXPECT_NE(out.output.find(target.file), std::string::npos) << out.output.substr(0, 2000);
    } else {
      EXPECT_EQ(out.exitCode, 0) << out.output.substr(0, 4000);
      EXPECT_NE(out.output.find("\"Global\""), std::string::npos) << "the game did not run";
    }
    // The original is where it was, or kept under a ".bad" name.
    bool kept = SignatureOf(file) == before;
    for (const std::string suffix : {".bad", ".bad.2"})
      if (!kept && target.kind != Kind::Catalogue) kept = SignatureOf(file.string() + suffix) == before;
    // A settings file the game understood entirely may be rewritten, with every value it held.
    if (!kept && target.kind == Kind::Prefs) kept = PrefsValuesKept(before, file);
    if (!kept) ++lost;
    EXPECT_TRUE(kept) << "the original file is gone or changed";
  }
  std::cout << "hostile files against " << target.name << ": tried " << tried << ", crashed " << crashed << ", hung "
            << hung << ", lost " << lost << "\n";
  std::error_code ec;
  fs::remove_all(root, ec);
}

INSTANTIATE_TEST_SUITE_P(Loaders, HostileFiles, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
