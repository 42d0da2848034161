#include "engine/render/detail/FadeMaskDrawer.h"

#include <cmath>

#include "engine/assets/Registry.h"

namespace ts {

void FadeMaskDrawer::Describe(TypeBuilder<FadeMaskDrawer>& t) {
  t.Field("mask", &FadeMaskDrawer::mask)
      .Field("color", &FadeMaskDrawer::color)
      .Field("range", &FadeMaskDrawer::range)
      .StateFn("drawing", [](const FadeMaskDrawer& f) { return f.IsDrawing(); });
}

int FadeMaskDrawer::CoveredLevels() const {
  if (range <= 0.0f) return 0;
  if (range >= 1.0f) return 256;
  // Brightness byte b (b / 255 as a fraction) is covered when range > b / 255, i.e. b < range *
  // 255.
  return static_cast<int>(std::ceil(range * 255.0f));
}

}  // namespace ts
