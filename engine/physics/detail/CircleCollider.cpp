#include "engine/physics/detail/CircleCollider.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/physics/detail/Box2DConvert.h"
#include "engine/physics/detail/ShapeBuilding.h"

namespace ts {

void CircleCollider::Describe(TypeBuilder<CircleCollider>& t) {
  DescribeCommon(t);
  t.Field("radius", &CircleCollider::radius, CheckRadius);
}

void CircleCollider::MakeShapes(const ShapeFrame& frame, ShapeSink& sink) {
  b2CircleShape shape;
  shape.m_p = ToB2(frame(offset));
  shape.m_radius = std::fabs(radius) * frame.radiusScale;
  // A circle smaller than Box2D's slop would only jitter; it takes no part.
  if (std::isfinite(shape.m_radius) && shape.m_radius > b2_linearSlop) sink.Add(shape);
}

}  // namespace ts
