#include "engine/physics/detail/EdgeCollider.h"

#include <box2d/b2_chain_shape.h>

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/physics/detail/ShapeBuilding.h"

namespace ts {

void EdgeCollider::Describe(TypeBuilder<EdgeCollider>& t) {
  DescribeCommon(t);
  t.Field("points", &EdgeCollider::points, CheckChain);
}

void EdgeCollider::MakeShapes(const ShapeFrame& frame, ShapeSink& sink) {
  std::vector<Vec2> line;
  line.reserve(points.size());
  for (Vec2 p : points) line.push_back(frame(offset + p));
  // A Box2D chain collides only on the right of its direction: one chain each way round makes
  // the line solid from both sides while keeping the chain's smooth joints.
  b2ChainShape forward;
  if (!MakeOpenChain(line, forward)) return;
  sink.Add(forward);
  std::reverse(line.begin(), line.end());
  b2ChainShape backward;
  if (MakeOpenChain(line, backward)) sink.Add(backward);
}

}  // namespace ts
