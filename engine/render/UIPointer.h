#pragma once
// Presses on the UI. A press goes to the topmost UI element under the screen point that takes
// presses (an active UIImage or UIText with raycastTarget): canvases in drawing order, then
// drawing order within the canvas, the last drawn on top. If that element is a button's object
// or lies below one, the button runs its binding at once (on the press, not on the release);
// anything else on top takes the press and nothing runs.
#include <optional>

#include "engine/core/Math.h"

namespace ts {

class Engine;
class GameObject;
class Input;

// The topmost element under a screen point (pixels, origin top-left); null when none.
GameObject* TopmostUIElementAt(const Engine& engine, Vec2 screenPoint);

// Hands a press to the topmost element. True when an element took it.
bool DeliverPress(const Engine& engine, Vec2 screenPoint);

// The press of this frame: the first touch in its Began phase, else the primary mouse button
// pressed in this frame. A mouse that also produces touches gives one press, not two.
std::optional<Vec2> PressOfFrame(const Input& input);

}  // namespace ts
