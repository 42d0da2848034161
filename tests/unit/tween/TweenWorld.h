#pragma once
// A test world with the tween module installed and frames of an exactly representable length,
// so that tween times land on frame boundaries without rounding.
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {

struct TweenWorld : TestWorld {
  TweenWorld() : tweens(InstallTweens(E())) {}
  Tweens& tweens;
};

inline constexpr float kQuarter = 0.25f;

}  // namespace ts::testing
