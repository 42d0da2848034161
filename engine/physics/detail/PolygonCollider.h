#pragma once
// A polygon given by its outline (`points`, either winding, around `offset`). A concave outline is
// split into convex parts of at most eight corners, one fixture each; the parts are one collider
// for contacts, overlaps and ray casts.
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"

namespace ts {

class PolygonCollider : public Collider {
 public:
  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    MarkChanged();
  }

  static void Describe(TypeBuilder<PolygonCollider>& t);
  void MakeShapes(const ShapeFrame& frame, ShapeSink& sink) override;
  // The convex parts of the outline in the object's own space (offset not applied).
  const std::vector<std::vector<Vec2>>& Parts();

 protected:
  bool ShapeValuesChanged() const override { return points != builtPoints_; }
  void RememberShapeValues() override { builtPoints_ = points; }

 private:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  std::vector<Vec2> builtPoints_;
  std::vector<Vec2> partsOf_;  // the outline `parts_` were made from
  std::vector<std::vector<Vec2>> parts_;
};

}  // namespace ts
