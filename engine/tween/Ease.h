#pragma once
// Easing curves: map the linear progress of a tween (0 at its start, 1 at its end) to the
// progress it shows. Every curve gives exactly 0 at 0 and exactly 1 at 1, so a tween's ends are
// exact.
namespace ts {

enum class Ease {
  Linear,
  OutQuad,
  InOutSine,
  OutExpo,  // 1 - 2^(-10 t): fast start, long soft landing; the default of every tween
};

// The eased progress for linear progress t; t is clamped to 0..1.
float ApplyEase(Ease ease, float t);

}  // namespace ts
