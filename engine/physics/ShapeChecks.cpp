#include "engine/physics/ShapeChecks.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/physics/ConvexParts.h"

namespace ts {

std::string CheckBoxSize(const Vec2& size) {
  if (std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f) return {};
  return fmt::format("a box needs a width and a height above zero, got [{}, {}]", size.x, size.y);
}

std::string CheckRadius(const float& radius) {
  if (std::isfinite(radius) && radius > 0.0f) return {};
  return fmt::format("a circle needs a radius above zero, got {}", radius);
}

std::string CheckOutline(const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "the points must be finite numbers";
  const int distinct = DistinctPointCount(points);
  if (distinct < 3) return fmt::format("a polygon needs at least three distinct points, got {}", distinct);
  if (CleanOutline(points).empty()) return "the points of the polygon lie on one line: it has no area";
  return {};
}

std::string CheckChain(const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "the points must be finite numbers";
  const int distinct = DistinctPointCount(points);
  if (distinct < 2) return fmt::format("an edge needs at least two distinct points, got {}", distinct);
  return {};
}

std::string CheckNotNegative(const float& value) {
  if (std::isfinite(value) && value >= 0.0f) return {};
  return fmt::format("expected a number of zero or more, got {}", value);
}

}  // namespace ts
