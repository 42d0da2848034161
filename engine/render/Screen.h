#pragma once
// The logical screen: the size in pixels that the game draws to and reads the pointer in
// (--size), whatever the window's real size. Screen points have their origin at the top-left,
// y growing downwards, as in a screenshot.
#include "engine/core/Math.h"

namespace ts {

class Engine;

// The portrait screen the content is authored for.
inline constexpr Vec2 kReferenceScreenSize{720.0f, 1280.0f};

// The drawing module's logical size, or the reference size when no drawing module is installed
// (game tests without drawing still convert points the same way).
Vec2 ScreenSizeOf(const Engine& engine);

}  // namespace ts
