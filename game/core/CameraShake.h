#pragma once
// A short shake of the main camera: the answer of the play to a hard event (a block falling into
// the water, a bomb going off). The camera ends back where it stood; without a main camera or
// the tween module nothing happens.
#include "engine/core/Math.h"

namespace ts {
class Engine;
}

namespace ts::game {

void ShakeCamera(Engine& engine, Vec2 amplitude, float seconds);

}  // namespace ts::game
