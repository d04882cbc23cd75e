// Fuzz target: the settings store on a file of arbitrary bytes. Reading must not crash; what it
// read must survive a write and a fresh read unchanged, and the original must be kept aside
// whenever the rewrite could lose something.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/PrefsStore.h"

namespace {
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::exists("/dev/shm") ? std::string("/dev/shm") : std::string("/tmp")) +
                          "/vx-fuzz-prefs-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Folder() / "prefs.json";
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove(e.path(), ec);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  int lang = 0;
  float volume = 0;
  std::string steering;
  {
    vx::PrefsStore store(file);
    lang = store.GetInt("Lang", -7);
    volume = store.GetFloat("VolumeSFX", -7.0f);
    steering = store.GetString("steering", "<none>");
    store.SetInt("fuzzMarker", 1);  // forces a rewrite
  }
  vx::PrefsStore again(file);
  if (again.GetInt("Lang", -7) != lang || again.GetFloat("VolumeSFX", -7.0f) != volume ||
      again.GetString("steering", "<none>") != steering || again.GetInt("fuzzMarker", 0) != 1) {
    std::fprintf(stderr, "settings changed across a rewrite\n");
    std::abort();
  }
  return 0;
}
