/*
 * Turns point lists into Box2D polygon and chain shapes, filtering out input that Box2D would
 * assert on. Both builders thin out close points first and return false when too little is left,
 * so callers must add the shape only on true. Polygons also pass through a convex hull and an area
 * check.
 */
#include "engine/physics/detail/ShapeBuilding.h"

#include <box2d/b2_common.h>

#include <algorithm>

#include "engine/physics/detail/Box2DConvert.h"

namespace ts {
namespace {

// Box2D welds points closer than half a linear slop and asserts on hulls without area.
constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinTwiceArea = 2e-5f;

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain, counter-clockwise, without collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(),
            [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  if (pts.size() < 3) return pts;
  std::vector<Vec2> hull(2 * pts.size());
  std::size_t k = 0;
  // Builds the lower hull from left to right; a point that makes no left turn is popped.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  // The upper hull runs back from right to left, and `lower` protects the finished half from
  // popping. Collinear input such as (0,0), (1,0), (2,0) ends with two points, which
  // MakeConvexPolygon rejects.
  for (std::size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0f) --k;
    hull[k++] = pts[i - 1];
  }
  // The walk ends on the starting point again, so the last entry is a duplicate.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

bool MakeConvexPolygon(const std::vector<Vec2>& points, b2PolygonShape& shape) {
  std::vector<Vec2> welded;
  for (Vec2 p : points) {
    const bool near = std::any_of(welded.begin(), welded.end(),
                                  [&](Vec2 w) { return (w - p).Length() < 2.0f * kWeld; });
    if (!near) welded.push_back(p);
  }
  const std::vector<Vec2> hull = ConvexHull(std::move(welded));
  if (hull.size() < 3 || hull.size() > static_cast<std::size_t>(b2_maxPolygonVertices))
    return false;
  float twiceArea = 0.0f;
  for (std::size_t i = 1; i + 1 < hull.size(); ++i)
    twiceArea += Cross(hull[0], hull[i], hull[i + 1]);
  if (twiceArea < kMinTwiceArea) return false;
  b2Vec2 vs[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < hull.size(); ++i) vs[i] = ToB2(hull[i]);
  shape.Set(vs, static_cast<int32>(hull.size()));
  return true;
}

bool MakeOpenChain(const std::vector<Vec2>& points, b2ChainShape& shape) {
  // Box2D asserts that neighbouring chain points are more than a linear slop apart.
  std::vector<b2Vec2> vs;
  for (Vec2 p : points)
    if (vs.empty() || (FromB2(vs.back()) - p).Length() > 1.5f * b2_linearSlop)
      vs.push_back(ToB2(p));
  if (vs.size() < 2) return false;
  // The ghost points extend the end segments straight on: for (0,0), (1,0) they are (-1,0) and
  // (2,0), so neither end forms a corner.
  const b2Vec2 before = vs[0] + (vs[0] - vs[1]);
  const b2Vec2 after = vs.back() + (vs.back() - vs[vs.size() - 2]);
  shape.CreateChain(vs.data(), static_cast<int32>(vs.size()), before, after);
  return true;
}

}  // namespace ts
