/*
 * Works out the scale between canvas units and screen pixels, then the canvas's rectangle and
 * transform from it. ScaleFactorFor holds the whole rule, and the other methods pass it the
 * current screen size. LocalRect and CanvasToScreen share that factor, so the rectangle's edges
 * land on the screen's edges.
 */
#include "engine/render/Canvas.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"

namespace ts {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("sortingOrder", &Canvas::sortingOrder)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("screenMatchMode", &Canvas::screenMatchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .StateFn("scaleFactor", [](const Canvas& c) { return c.ScaleFactor(); });
}

Canvas* Canvas::Of(const GameObject& object) {
  Canvas* top = nullptr;
  // The walk continues to the root, so each canvas found higher up replaces the nearer one.
  for (const GameObject* o = &object; o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) top = c;
  return top;
}

float Canvas::ScaleFactorFor(Vec2 screen) const {
  // Falling back to 1 avoids a division by zero here and keeps the logarithms below and
  // LocalRect's 1 / k defined.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
      screen.y <= 0.0f)
    return 1.0f;
  const float byWidth = screen.x / referenceResolution.x,
              byHeight = screen.y / referenceResolution.y;
  if (screenMatchMode == CanvasMatch::Expand) return std::fmin(byWidth, byHeight);
  if (screenMatchMode == CanvasMatch::Shrink) return std::fmax(byWidth, byHeight);
  const float match = std::fmin(1.0f, std::fmax(0.0f, matchWidthOrHeight));
  const float logWidth = std::log2(byWidth);
  const float logHeight = std::log2(byHeight);
  // With ratios 1 and 4 and a match of 0.5, the logs 0 and 2 blend to 1, giving 2 rather than the
  // plain average 2.5.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ScaleFactor() const {
  return ScaleFactorFor(ScreenSizeOf(GetEngine()));
}

Rect Canvas::LocalRect() const {
  const Vec2 screen = ScreenSizeOf(GetEngine());
  const float k = ScaleFactorFor(screen);
  const Vec2 size = screen * (1.0f / k);
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Affine2 Canvas::CanvasToScreen() const {
  const Vec2 screen = ScreenSizeOf(GetEngine());
  const float k = ScaleFactorFor(screen);
  return {k, 0.0f, 0.0f, -k, screen.x * 0.5f, screen.y * 0.5f};
}

}  // namespace ts
