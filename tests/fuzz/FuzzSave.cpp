// Fuzz target: the save loader. Whatever it accepts must write back to a document that loads
// again to the same record (load -> write -> load -> write gives the same text).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/state/SaveGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<game::SaveGame> first = game::SaveGame::Parse(text, &error);
  if (!first) return 0;
  const std::string written = first->ToText();
  const std::optional<game::SaveGame> second = game::SaveGame::Parse(written, &error);
  if (!second) {
    std::fprintf(stderr, "round trip: the written save does not load (%s):\n%s\n", error.c_str(), written.c_str());
    std::abort();
  }
  if (second->ToText() != written) {
    std::fprintf(stderr, "round trip: the save changed:\n%s\n%s\n", written.c_str(), second->ToText().c_str());
    std::abort();
  }
  return 0;
}
