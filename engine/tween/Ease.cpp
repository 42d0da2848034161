#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace ts {

float ApplyEase(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutSine:
      return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    case Ease::OutExpo:
      // The raw curve stops short of 1 (2^-10 remains); the end is pinned to 1 above.
      return 1.0f - std::exp2(-10.0f * t);
  }
  return t;
}

}  // namespace ts
