// Window: one window of the control room as the window manager keeps it (a plain record).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

struct Window {
  std::string nameEnglish;  // authored names; the code does not read them
  std::string nameGerman;
  bool focus = false;       // this window is the open one
  vx::Ref<vx::GameObject> panel;  // empty: the window is not built (yet); its slot keeps the index
};

}  // namespace game
