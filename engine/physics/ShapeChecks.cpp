/*
 * Turns an authored value into either an empty string or a reason to show. The single values are
 * tested against a range. The point lists are tested for finite numbers first, then for enough
 * distinct points, and an outline also for having an area.
 */
#include "engine/physics/ShapeChecks.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/physics/detail/ConvexParts.h"

namespace ts {
namespace {
// Far beyond any stage, far within what Box2D's float arithmetic can weigh.
constexpr float kMaxSize = 1e6f;
}  // namespace

// Zero is refused and the upper limit itself is accepted, on each axis separately.
std::string CheckBoxSize(const Vec2& size) {
  if (std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f &&
      size.x <= kMaxSize && size.y <= kMaxSize)
    return {};
  return fmt::format("a box needs a width and a height above zero and at most {}, got [{}, {}]",
                     kMaxSize, size.x, size.y);
}

std::string CheckRadius(const float& radius) {
  if (std::isfinite(radius) && radius > 0.0f && radius <= kMaxSize) return {};
  return fmt::format("a circle needs a radius above zero and at most {}, got {}", kMaxSize, radius);
}

std::string CheckOutline(const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "the points must be finite numbers";
  const int distinct = DistinctPointCount(points);
  if (distinct < 3)
    return fmt::format("a polygon needs at least three distinct points, got {}", distinct);
  // Enough distinct points can still enclose nothing: (0, 0), (1, 0), (2, 0) passes the count of
  // three and is caught here.
  if (CleanOutline(points).empty())
    return "the points of the polygon lie on one line: it has no area";
  return {};
}

std::string CheckChain(const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "the points must be finite numbers";
  const int distinct = DistinctPointCount(points);
  // A chain needs no area, so two points are enough and a straight line is accepted.
  if (distinct < 2)
    return fmt::format("an edge needs at least two distinct points, got {}", distinct);
  return {};
}

std::string CheckNotNegative(const float& value) {
  // Zero passes here, unlike for sizes: no friction or no damping is a usable value.
  if (std::isfinite(value) && value >= 0.0f) return {};
  return fmt::format("expected a number of zero or more, got {}", value);
}

}  // namespace ts
