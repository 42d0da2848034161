#pragma once
// Where an object stands on screen, for dumps: the centre of its rectangle for an object on a
// canvas, else its position through the main camera. Top-left pixels; none without a camera.
#include <optional>

#include "engine/core/Math.h"

namespace ts {

class Engine;
class GameObject;

std::optional<Vec2> LocateOnScreen(Engine& engine, const GameObject& object);

}  // namespace ts
