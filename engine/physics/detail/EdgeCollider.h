#pragma once
// An open line through `points` (around `offset`), for terrain: solid from both sides, with
// smooth passage over its joints. It has no area, so it adds no mass and contains no point.
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"

namespace ts {

class EdgeCollider : public Collider {
 public:
  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    MarkChanged();
  }

  static void Describe(TypeBuilder<EdgeCollider>& t);
  void MakeShapes(const ShapeFrame& frame, ShapeSink& sink) override;

 protected:
  bool ShapeValuesChanged() const override { return points != builtPoints_; }
  void RememberShapeValues() override { builtPoints_ = points; }

 private:
  std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  std::vector<Vec2> builtPoints_;
};

}  // namespace ts
