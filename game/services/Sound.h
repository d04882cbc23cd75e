// Sound: one entry of the sound catalogue: its clip, its player, and how it is played.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace game {

struct Sound {
  std::string name;               // compared exactly, case-sensitive
  std::string file;               // the WAV in the sound folder
  vx::AudioClipPtr clip;          // null when the file could not be loaded: the entry is silent
  vx::Ref<vx::AudioSource> source;  // created at set-up on the manager's object
  float volume = 0;               // authored until set-up; then the category volume
  float startPitch = 0;
  float randomPitch = 0;          // half-width of the random pitch; 0: none
  bool loop = false;
  bool isMusic = false;           // music volume instead of the effects volume
};

}  // namespace game
