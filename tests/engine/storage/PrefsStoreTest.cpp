// Settings store: defaults, type checks, persistence across runs (a new store on the same file),
// exact 32-bit floats, corrupt files set aside, and the debounced write policy.
#include "engine/storage/PrefsStore.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/TempFolder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// A failed read gives "<missing>", so a comparison fails with readable text instead of
// dereferencing an empty optional.
std::string Read(const fs::path& file) { return ReadWholeFile(file, nullptr).value_or("<missing>"); }

enum class Kind { Int, Float, String };

// Each kind gets a value that tempts a conversion: the string "7" looks like a number, yet GetInt
// on it must still give the caller's default.
void SetAs(PrefsStore& store, Kind kind, const std::string& key) {
  switch (kind) {
    case Kind::Int: store.SetInt(key, 42); break;
    case Kind::Float: store.SetFloat(key, 1.0f); break;  // integral value: must stay a float on disk
    case Kind::String: store.SetString(key, "7"); break;
  }
}

TEST(PrefsStore, MissingKeysGiveTheCallersDefaultAndCreateNoFile) {
  test::TempFolder tmp;
  const fs::path file = tmp.path() / "prefs.json";
  PrefsStore store(file);
  EXPECT_EQ(store.GetInt("Lang", 3), 3);
  EXPECT_EQ(store.GetFloat("VolumeSFX", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("steering", "gyro"), "gyro");
  EXPECT_EQ(store.GetInt("Lang"), 0);
  EXPECT_EQ(store.GetString("steering"), "");
  EXPECT_FALSE(store.HasKey("Lang"));
  // Deleting from an empty store is no change, so Save() succeeds with nothing to write and the
  // file stays absent.
  store.DeleteKey("Lang");
  store.DeleteAll();
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(fs::exists(file));
}

TEST(PrefsStore, ReadingAnotherTypeGivesTheDefaultBeforeAndAfterReload) {
  test::TempFolder tmp;
  const std::vector<Kind> kinds = {Kind::Int, Kind::Float, Kind::String};
  auto keyOf = [](Kind kind) { return "k" + std::to_string(static_cast<int>(kind)); };
  for (bool reloaded : {false, true}) {
    const fs::path file = tmp.path() / (reloaded ? "reloaded.json" : "memory.json");
    // The optional allows the store to be destroyed and rebuilt on the same path. reset() runs the
    // destructor, which writes what is still pending, before the new store reads the file.
    std::optional<PrefsStore> store;
    store.emplace(file);
    for (Kind stored : kinds) SetAs(*store, stored, keyOf(stored));
    if (reloaded) {
      store.reset();
      store.emplace(file);
    }
    // Every stored kind is read through all three getters, and only the matching one may return
    // the value. HasKey ignores the type, so it is true throughout.
    for (Kind stored : kinds) {
      const std::string key = keyOf(stored);
      SCOPED_TRACE(key + (reloaded ? " reloaded" : " in memory"));
      EXPECT_EQ(store->GetInt(key, -1), stored == Kind::Int ? 42 : -1);
      EXPECT_EQ(store->GetFloat(key, -1.0f), stored == Kind::Float ? 1.0f : -1.0f);
      EXPECT_EQ(store->GetString(key, "dflt"), stored == Kind::String ? "7" : "dflt");
      EXPECT_TRUE(store->HasKey(key));
    }
  }
}

TEST(PrefsStore, ValuesPersistAcrossRuns) {
  test::TempFolder tmp;
  const fs::path file = tmp.path() / "prefs.json";
  {
    // Each block is one run. There is no Save() call: leaving the scope destroys the store, which
    // writes the pending values, and only then does the next store open the file.
    PrefsStore run1(file);
    run1.SetInt("Lang", 1);
    run1.SetFloat("VolumeMusic", 0.25f);
    run1.SetString("steering", "button");
    run1.SetString("TutorialRoute", "yes");
    run1.SetInt("negative", std::numeric_limits<int>::min());
    run1.SetInt("big", std::numeric_limits<int>::max());
    run1.SetString("umlaut", "Größe \"quoted\"\n");
  }
  {
    PrefsStore run2(file);
    EXPECT_EQ(run2.GetInt("Lang", 0), 1);
    EXPECT_EQ(run2.GetFloat("VolumeMusic", 0.5f), 0.25f);
    EXPECT_EQ(run2.GetString("steering", "gyro"), "button");
    EXPECT_EQ(run2.GetInt("negative", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(run2.GetInt("big", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(run2.GetString("umlaut"), "Größe \"quoted\"\n");
    run2.SetString("Lang", "now a string");  // a key changes type
    run2.DeleteKey("TutorialRoute");
  }
  {
    PrefsStore run3(file);
    EXPECT_EQ(run3.GetInt("Lang", -1), -1);
    EXPECT_EQ(run3.GetString("Lang"), "now a string");
    EXPECT_FALSE(run3.HasKey("TutorialRoute"));
    EXPECT_TRUE(run3.HasKey("steering"));
    // The deletion is also left to the destructor, so run4 finds the keys gone only if an emptied
    // store counts as a change to be written.
    run3.DeleteAll();
  }
  PrefsStore run4(file);
  EXPECT_FALSE(run4.HasKey("steering"));
  EXPECT_FALSE(run4.HasKey("Lang"));
}

TEST(PrefsStore, FloatsRoundTripBitExactInShortestForm) {
  struct Case {
    float value;
    const char* text;  // how it must appear in the file; nullptr: only the round trip is checked
  };
  const std::vector<Case> cases = {
      {0.1f, "0.1"},
      {0.456f, "0.456"},
      {0.5f, "0.5"},
      {1.0f, "1.0"},
      {-0.0f, "-0.0"},
      {16777217.0f, nullptr},  // not representable: becomes 16777216
      {std::nextafter(0.1f, 1.0f), nullptr},
      {std::numeric_limits<float>::max(), nullptr},
      {std::numeric_limits<float>::denorm_min(), nullptr},
  };
  test::TempFolder tmp;
  const fs::path file = tmp.path() / "prefs.json";
  {
    PrefsStore store(file);
    // These calls come in a burst, so most values may still be pending; the file text is read only
    // after the scope has closed the store.
    for (std::size_t i = 0; i < cases.size(); ++i) store.SetFloat("f" + std::to_string(i), cases[i].value);
  }
  const std::string text = Read(file);
  PrefsStore reloaded(file);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string key = "f" + std::to_string(i);
    SCOPED_TRACE(key);
    // The default 12345 matches no case, so a key lost on the way shows up as a bit mismatch.
    const float back = reloaded.GetFloat(key, 12345.0f);
    // Bits are compared because -0.0f == 0.0f is true, so a plain comparison would miss a lost
    // sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(cases[i].value));
    if (cases[i].text != nullptr) {
      const std::string label = "\"" + key + "\": ";
      const std::size_t at = text.find(label);
      ASSERT_NE(at, std::string::npos) << text;
      // Cuts the number out of the raw text. For key f0 the label "f0": with its quotes and
      // trailing space is 6 characters, so the cut starts 6 past the match and runs to the next
      // comma or line end, giving 0.1. The quotes belong to the label, so only the whole key
      // matches.
      const std::size_t begin = at + label.size();
      EXPECT_EQ(text.substr(begin, text.find_first_of(",\n", begin) - begin), cases[i].text);
    }
  }
}

TEST(PrefsStore, NonFiniteFloatsAreRefused) {
  test::TempFolder tmp;
  PrefsStore store(tmp.path() / "prefs.json");
  store.SetFloat("v", 0.75f);
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    store.SetFloat("v", bad);
    // A refused value leaves the previous 0.75 in place; it neither clears the key nor falls back
    // to the default 0.0.
    EXPECT_EQ(store.GetFloat("v", 0.0f), 0.75f);
  }
}

TEST(PrefsStore, UnusableFileIsKeptAsideAndDefaultsAreUsed) {
  struct Case {
    const char* name;
    std::string content;  // ignored when `folder` is set
    bool folder;          // prefs.json is a folder, so it cannot be read
  };
  const std::vector<Case> cases = {
      {"truncated json", "{\"Lang\": 1,", false},
      {"not json", "\x01\x02garbage", false},
      {"empty", "", false},
      {"array", "[1, 2]", false},
      {"bare string", "\"Lang\"", false},
      {"unreadable", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder tmp;
    const fs::path file = tmp.path() / "prefs.json";
    const fs::path bad = tmp.path() / "prefs.json.bad";
    if (c.folder) {
      // The child shows later that the folder was moved with its contents, not replaced by an
      // empty one.
      fs::create_directories(file / "child");
    } else {
      ASSERT_TRUE(WriteFileAtomic(file, c.content, nullptr));
    }
    {
      PrefsStore store(file);
      EXPECT_EQ(store.GetInt("Lang", 7), 7);
      EXPECT_FALSE(store.HasKey("Lang"));
      EXPECT_FALSE(fs::exists(file));
      ASSERT_TRUE(fs::exists(bad));
      if (c.folder) {
        EXPECT_TRUE(fs::exists(bad / "child"));
      } else {
        EXPECT_EQ(Read(bad), c.content);
      }
      store.SetInt("Lang", 1);  // the next save writes a fresh file beside the kept one
    }
    PrefsStore next(file);
    EXPECT_EQ(next.GetInt("Lang", 7), 1);
    // Checked again after the store has saved, since writing the fresh file must not touch the
    // copy set aside. A folder has no text to compare.
    if (!c.folder) {
      EXPECT_EQ(Read(bad), c.content);
    }
  }
}

// Files no settings file can be: each is moved aside unread (a FIFO must not block the start, a
// link to /dev/zero must not be read until memory runs out), and defaults are used.
TEST(PrefsStore, NonRegularHugeAndNestedFilesAreSetAsideUnread) {
  struct Case {
    const char* name;
    // Returns void because the fatal ASSERT macros need a void function. A failure in here leaves
    // only the lambda, not the test body.
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"dangling link", [](const fs::path& f) { fs::create_symlink(f.string() + ".nowhere", f); }},
      {"over the size cap", [](const fs::path& f) {
         // The text around the padding adds 22 bytes, which takes the file just past
         // kMaxFileBytes. It is valid JSON with Lang 1, so getting the default 7 below shows that
         // its content was not used.
         ASSERT_TRUE(WriteFileAtomic(f, "{\"Lang\": 1, \"pad\": \"" + std::string(PrefsStore::kMaxFileBytes, 'x') + "\"}", nullptr));
       }},
      {"nested 100000 deep", [](const fs::path& f) {
         ASSERT_TRUE(WriteFileAtomic(f, "{\"Lang\": " + std::string(100000, '[') + std::string(100000, ']') + "}", nullptr));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder tmp;
    const fs::path file = tmp.path() / "prefs.json";
    c.make(file);
    // symlink_status looks at the link itself. Following it would report a dangling link as absent
    // and the other link as a device, and the check that the same type of entry was moved would
    // mean nothing.
    const auto before = fs::symlink_status(file).type();
    {
      PrefsStore store(file);
      EXPECT_EQ(store.GetInt("Lang", 7), 7);
      EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
      ASSERT_TRUE(fs::exists(fs::symlink_status(tmp.path() / "prefs.json.bad")));
      EXPECT_EQ(fs::symlink_status(tmp.path() / "prefs.json.bad").type(), before);
      store.SetInt("Lang", 1);
    }
    // The temporary store reads the fresh regular file that the previous store wrote where the odd
    // entry had been.
    EXPECT_EQ(PrefsStore(file).GetInt("Lang", 7), 1);
  }
}

// What the file held that this version cannot use is kept as ".bad" before the first rewrite.
TEST(PrefsStore, AFileWithValuesWeDoNotUnderstandIsKeptBeforeItIsRewritten) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"text where a number belongs", R"({"Lang": "de", "VolumeSFX": 0.5})"},
      {"a list", R"({"Lang": 1, "list": [1, 2]})"},
      {"a number out of range", R"({"Lang": 1, "huge": 3000000000})"},
  };
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    test::TempFolder tmp;
    const fs::path file = tmp.path() / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(file, content, nullptr));
    {
      PrefsStore store(file);
      const int lang = store.GetInt("Lang", 0);
      EXPECT_FALSE(fs::exists(tmp.path() / "prefs.json.bad"));  // reading alone changes nothing
      // Adding 1 makes this a real change, since setting an equal value writes nothing. With "de"
      // the read gives 0 and 1 is stored; in the other cases 1 becomes 2.
      store.SetInt("Lang", lang + 1);
    }
    EXPECT_EQ(Read(tmp.path() / "prefs.json.bad"), content);
    EXPECT_NE(Read(file), content);
    {
      PrefsStore again(file);  // the rewritten file is understood: no second copy
      again.GetInt("Lang", 0);
      // 5 differs from the 1 or 2 stored before, so the file really is rewritten a second time.
      again.SetInt("Lang", 5);
    }
    EXPECT_FALSE(fs::exists(tmp.path() / "prefs.json.bad.2"));
  }
}

TEST(PrefsStore, ASecondCorruptFileDoesNotOverwriteTheFirst) {
  test::TempFolder tmp;
  const fs::path file = tmp.path() / "prefs.json";
  for (const char* content : {"first{", "second{", "third{"}) {
    ASSERT_TRUE(WriteFileAtomic(file, content, nullptr));
    // The store lives for one round, so each pass is a separate run that meets a corrupt file
    // while the earlier copies still exist. The first copy has no number and the next ones count
    // from 2.
    PrefsStore store(file);
    EXPECT_FALSE(store.HasKey("x"));
  }
  EXPECT_EQ(Read(tmp.path() / "prefs.json.bad"), "first{");
  EXPECT_EQ(Read(tmp.path() / "prefs.json.bad.2"), "second{");
  EXPECT_EQ(Read(tmp.path() / "prefs.json.bad.3"), "third{");
}

TEST(PrefsStore, ValuesOfUnsupportedTypesAreIgnoredAndTheRestKept) {
  test::TempFolder tmp;
  const fs::path file = tmp.path() / "prefs.json";
  ASSERT_TRUE(WriteFileAtomic(file,
                              R"({"ok": 5, "flag": true, "none": null, "list": [1], "huge": 3000000000,
                                  "tiny": -3000000000, "f": 2.5, "s": "x"})",
                              nullptr));
  PrefsStore store(file);
  EXPECT_EQ(store.GetInt("ok", 0), 5);
  EXPECT_EQ(store.GetFloat("f", 0.0f), 2.5f);
  EXPECT_EQ(store.GetString("s"), "x");
  // 3000000000 and -3000000000 lie outside the 32-bit range of -2147483648 to 2147483647, so they
  // are dropped like the unsupported types instead of being wrapped or clamped.
  for (const char* key : {"flag", "none", "list", "huge", "tiny"}) EXPECT_FALSE(store.HasKey(key)) << key;
  // No copy is made because this test only reads; one is due only before a rewrite.
  EXPECT_FALSE(fs::exists(tmp.path() / "prefs.json.bad"));
}

TEST(PrefsStore, WritesAtOnceButDebouncesBursts) {
  test::TempFolder tmp;
  const fs::path file = tmp.path() / "prefs.json";
  // The clock starts at its epoch. A store that took time zero for its last write would hold back
  // the first change, which is expected on disk at once.
  PrefsStore::TimePoint now{};
  using std::chrono::milliseconds;
  // The clock is captured by reference, so moving now forward moves the store's time without
  // sleeping. now must outlive the store. The store sits in a unique_ptr so that its destructor
  // can be run in mid-test.
  auto store = std::make_unique<PrefsStore>(file, [&now] { return now; });

  store->SetFloat("VolumeSFX", 0.1f);  // isolated change: on disk at once
  EXPECT_NE(Read(file).find("0.1"), std::string::npos);
  EXPECT_FALSE(store->HasPendingChanges());

  now += milliseconds(100);
  store->SetFloat("VolumeSFX", 0.2f);  // a drag: waits for the interval
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_NE(Read(file).find("0.1"), std::string::npos);

  // Now 400 ms after the first write. The check below holds only while kWriteInterval is longer
  // than that, and it shows that SaveIfDue() leaves an early change pending.
  now += milliseconds(300);
  store->SaveIfDue();
  EXPECT_NE(Read(file).find("0.1"), std::string::npos);

  // A full interval added to the 400 ms is past due whatever the interval's length, so the pending
  // 0.2 must be written.
  now += PrefsStore::kWriteInterval;
  store->SaveIfDue();
  EXPECT_NE(Read(file).find("0.2"), std::string::npos);
  EXPECT_FALSE(store->HasPendingChanges());

  // Only 1 ms after the last write, so this change would have to wait if Save() did not force it
  // out.
  now += milliseconds(1);
  store->SetFloat("VolumeSFX", 0.3f);
  EXPECT_TRUE(store->Save());  // Save() does not wait
  EXPECT_NE(Read(file).find("0.3"), std::string::npos);

  now += milliseconds(1);
  store->SetFloat("VolumeSFX", 0.4f);
  store.reset();  // exit writes what is pending
  EXPECT_NE(Read(file).find("0.4"), std::string::npos);
}

TEST(PrefsStore, SettingTheSameValueWritesNothing) {
  test::TempFolder tmp;
  const fs::path file = tmp.path() / "prefs.json";
  PrefsStore::TimePoint now{};
  PrefsStore store(file, [&now] { return now; });
  store.SetInt("i", 1);
  store.SetFloat("f", 0.5f);
  store.SetString("s", "yes");
  ASSERT_TRUE(store.Save());
  // The removed file serves as the detector: any write, even of identical content, would bring it
  // back.
  fs::remove(file);
  // Two intervals pass so that the debounce cannot hide a mistake: a set that counted as a change
  // would be written at once and recreate the file.
  now += PrefsStore::kWriteInterval * 2;
  store.SetInt("i", 1);
  store.SetFloat("f", 0.5f);
  store.SetString("s", "yes");
  store.DeleteKey("absent");
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace vx
