// The objects that live for the whole run: "Global", "TextManager", "SoundManager" and
// "PlayCloudDataManager", created
// by the first scene with their catalogues read from the authored data folder.
#pragma once

#include <string>

namespace game {

// Creates the four run-long objects (in this order, each surviving scene changes). Harmless to
// call again: with all four alive it does nothing, and any second copy removes itself. A broken
// catalogue creates nothing, logs the message (file, entry, field) and answers false with *error.
bool CreateRunLongObjects(std::string* error = nullptr);

}  // namespace game
