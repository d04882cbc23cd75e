// Atomic writes: content round trip, replacement, folder creation, and failures that must leave
// the old file and no temp file behind.
#include "engine/storage/AtomicFile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/engine/storage/TempFolder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FileNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

TEST(AtomicFile, RoundTripsContentAndCreatesMissingFolders) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"text", "{\n  \"Lang\": 1\n}\n"},
      {"binary", std::string("a\0b\xff\n\r", 6)},
      {"large", std::string(1 << 20, 'x')},
  };
  test::TempFolder tmp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = tmp.path() / c.name / "deeper" / "still";
    const fs::path file = folder / "file.txt";
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(file, c.bytes, &error)) << error;
    const std::optional<std::string> back = ReadWholeFile(file, &error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, c.bytes);
    EXPECT_EQ(FileNamesIn(folder), std::vector<std::string>{"file.txt"}) << "temp file left behind";
  }
}

TEST(AtomicFile, ReplacesOldContentAndKeepsItsPermissions) {
  test::TempFolder tmp;
  const fs::path file = tmp.path() / "prefs.json";
  ASSERT_TRUE(WriteFileAtomic(file, "a much longer old content", nullptr));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WriteFileAtomic(file, "new", nullptr));
  EXPECT_EQ(ReadWholeFile(file, nullptr).value_or("<missing>"), "new");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(FileNamesIn(tmp.path()), std::vector<std::string>{"prefs.json"});
}

// Keeps files small for the duration of one case; the process ignores SIGXFSZ so write() fails
// with EFBIG instead of killing the test. Works as root, unlike permission bits.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_{};
};

TEST(AtomicFile, FailureLeavesOldFileAndNoTempFile) {
  struct Case {
    const char* name;
    // Prepares `root` and returns the path to write.
    std::function<fs::path(const fs::path& root)> setUp;
    std::size_t bytes;
    bool sizeLimited;  // the write runs under a 4 KiB file-size limit
  };
  const std::vector<Case> cases = {
      {"parent is a regular file",
       [](const fs::path& root) {
         WriteFileAtomic(root / "blocker", "old", nullptr);
         return root / "blocker" / "prefs.json";
       },
       10, false},
      {"target is a folder",
       [](const fs::path& root) {
         fs::create_directories(root / "prefs.json");
         WriteFileAtomic(root / "prefs.json" / "inside", "old", nullptr);
         return root / "prefs.json";
       },
       10, false},
      {"write runs out of space",
       [](const fs::path& root) {
         WriteFileAtomic(root / "prefs.json", "old", nullptr);
         return root / "prefs.json";
       },
       1 << 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder tmp;
    const fs::path target = c.setUp(tmp.path());
    const std::vector<std::string> before = FileNamesIn(tmp.path());
    std::string error;
    bool ok = true;
    {
      std::optional<FileSizeLimit> limit;
      if (c.sizeLimited) limit.emplace(4096);
      ok = WriteFileAtomic(target, std::string(c.bytes, 'n'), &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_EQ(FileNamesIn(tmp.path()), before) << "temp file left behind";
    // Whatever held "old" before still holds it.
    for (const fs::path& old : {tmp.path() / "blocker", tmp.path() / "prefs.json" / "inside", tmp.path() / "prefs.json"}) {
      if (fs::is_regular_file(old)) {
        EXPECT_EQ(ReadWholeFile(old, nullptr).value_or("<unreadable>"), "old") << old;
      }
    }
  }
}

TEST(AtomicFile, ReadFailuresNameTheFile) {
  test::TempFolder tmp;
  for (const fs::path& path : {tmp.path() / "missing.json", tmp.path()}) {
    std::string error;
    EXPECT_FALSE(ReadWholeFile(path, &error).has_value()) << path;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
}

// Reads never block or run away: a FIFO without a writer, a device, a folder and a file over the
// cap are refused at once, naming the file.
TEST(AtomicFile, ReadsOnlyRegularFilesUpToTheCap) {
  test::TempFolder tmp;
  const fs::path fifo = tmp.path() / "fifo", zero = tmp.path() / "zero", big = tmp.path() / "big";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", zero);
  ASSERT_TRUE(WriteFileAtomic(big, std::string(1001, 'b'), nullptr));
  for (const fs::path& path : {fifo, zero, tmp.path(), big}) {
    std::string error;
    EXPECT_FALSE(ReadWholeFile(path, &error, 1000).has_value()) << path;
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
  EXPECT_EQ(ReadWholeFile(big, nullptr, 1001).value_or("").size(), 1001u);
}

// Temp files of dead writers go; those of running processes (and other names) stay.
TEST(AtomicFile, StaleTempFilesOfDeadProcessesAreRemoved) {
  test::TempFolder tmp;
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // a pid that surely runs nothing now
  const std::string dead = std::to_string(child), alive = std::to_string(::getppid());
  const std::vector<std::string> stale = {".savegame.txt.tmp-" + dead + "-0", ".prefs.json.tmp-" + dead + "-17"};
  const std::vector<std::string> kept = {".savegame.txt.tmp-" + alive + "-3", "savegame.txt", ".savegame.txt.tmp-x-1",
                                         ".savegame.txt.tmp-" + dead + "-", "notes.tmp-" + dead + "-1"};
  for (const auto& name : stale) ASSERT_TRUE(WriteFileAtomic(tmp.path() / name, "half", nullptr));
  for (const auto& name : kept) ASSERT_TRUE(WriteFileAtomic(tmp.path() / name, "keep", nullptr));
  EXPECT_EQ(RemoveStaleTempFiles(tmp.path()), 2);
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(tmp.path() / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(tmp.path() / name)) << name;
  EXPECT_EQ(RemoveStaleTempFiles(tmp.path() / "missing"), 0);
}

}  // namespace
}  // namespace vx
