#pragma once
// Keeps a UI object of a screen canvas over a point of the world: the world point goes to the
// screen through the main camera, then into the canvas's own rectangle (origin at its centre).
#include "engine/core/Math.h"

namespace ts {
class GameObject;
class Canvas;
}  // namespace ts

namespace ts::game {

// Sets `ui`'s local position to (x, y, 0) of the canvas point over `world`; does nothing when
// there is no main camera or no canvas.
void PlaceOverWorldPoint(GameObject& ui, const Canvas* canvas, Vec3 world);

}  // namespace ts::game
