// TextEntry: one text id of the catalogue with its text per language (0 English, 1 German).
#pragma once

#include <string>
#include <vector>

namespace game {

struct TextEntry {
  std::string id;                 // compared exactly, case-sensitive
  std::vector<std::string> text;  // indexed by language number
};

}  // namespace game
