// SelfDestroy: a marker placed on scenery objects; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SelfDestroy : public vx::Component {};

}  // namespace game
