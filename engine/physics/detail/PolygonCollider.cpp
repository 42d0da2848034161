#include "engine/physics/detail/PolygonCollider.h"

#include <box2d/b2_polygon_shape.h>

#include "engine/assets/Registry.h"
#include "engine/physics/detail/ConvexParts.h"
#include "engine/physics/detail/ShapeBuilding.h"

namespace ts {

void PolygonCollider::Describe(TypeBuilder<PolygonCollider>& t) {
  DescribeCommon(t);
  t.Field("points", &PolygonCollider::points, CheckOutline);
}

const std::vector<std::vector<Vec2>>& PolygonCollider::Parts() {
  // Splitting is the costly part; redo it only for a new outline, not for moves or scaling.
  if (parts_.empty() || partsOf_ != points) {
    parts_ = ConvexParts(points, b2_maxPolygonVertices);
    partsOf_ = points;
  }
  return parts_;
}

void PolygonCollider::MakeShapes(const ShapeFrame& frame, ShapeSink& sink) {
  for (const std::vector<Vec2>& part : Parts()) {
    std::vector<Vec2> corners;
    corners.reserve(part.size());
    for (Vec2 p : part) corners.push_back(frame(offset + p));
    b2PolygonShape shape;
    if (MakeConvexPolygon(corners, shape)) sink.Add(shape);
  }
}

}  // namespace ts
