// GameText: the game's texts by id in the current language. Every component asks here, so a run
// without a text catalogue (a test fixture, a scene built bare) reads the same everywhere: empty.
#pragma once

#include <string>

namespace game {

// The catalogue's text for `id`; empty when there is no catalogue or no such id.
const std::string& Txt(const std::string& id);
// The text for `id`, or `fallback` when that reads empty (no catalogue, unknown id, empty entry).
std::string TxtOr(const std::string& id, const std::string& fallback);
// The current language (0 English, 1 German); 0 when there is no catalogue.
int Language();

}  // namespace game
