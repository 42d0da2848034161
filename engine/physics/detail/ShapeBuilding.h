#pragma once
// Box2D shapes from points in a body's frame, guarded: Box2D asserts (and aborts) on degenerate
// input, so every shape is checked here first and a shape that would not hold is left out.
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "engine/core/Math.h"

namespace ts {

// Maps points of a collider object's own space into its body's frame: the object's placement
// and lossy scale down the hierarchy, then the body's placement undone.
struct ShapeFrame {
  Vec2 origin;
  Vec2 axisX{1, 0};
  Vec2 axisY{0, 1};
  float radiusScale = 1.0f;  // circles grow with the larger axis of the lossy scale

  Vec2 operator()(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

// A convex polygon from the convex hull of the points; false when the hull has fewer than three
// corners, more than Box2D's eight, or no area worth simulating.
bool MakeConvexPolygon(const std::vector<Vec2>& points, b2PolygonShape& shape);

// An open chain through the points, with ghost ends continuing the first and last segments;
// false when fewer than two points stay apart. Box2D chains collide on the right-hand side of
// their direction, so an edge collider uses the chain both ways round.
bool MakeOpenChain(const std::vector<Vec2>& points, b2ChainShape& shape);

}  // namespace ts
