/*
 * Builds a box collider's shape for its body: four corners, mapped into the body's frame, become
 * one convex polygon.
 */
#include "engine/physics/detail/BoxCollider.h"

#include <box2d/b2_polygon_shape.h>

#include "engine/assets/Registry.h"
#include "engine/physics/detail/ShapeBuilding.h"

namespace ts {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  DescribeCommon(t);
  t.Field("size", &BoxCollider::size, CheckBoxSize);
}

void BoxCollider::MakeShapes(const ShapeFrame& frame, ShapeSink& sink) {
  const Vec2 h = size * 0.5f;
  // Size (2, 1) at offset (3, 0) spans (2, -0.5) to (4, 0.5) before mapping.
  const std::vector<Vec2> corners{frame(offset + Vec2{-h.x, -h.y}), frame(offset + Vec2{h.x, -h.y}),
                                  frame(offset + Vec2{h.x, h.y}), frame(offset + Vec2{-h.x, h.y})};
  b2PolygonShape shape;
  // Without a polygon the collider gets no fixture from this rebuild.
  if (MakeConvexPolygon(corners, shape)) sink.Add(shape);
}

}  // namespace ts
