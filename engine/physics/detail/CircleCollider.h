#pragma once
// A circle of `radius` around `offset`; the radius grows with the larger axis of the lossy scale.
#include "engine/physics/Collider.h"

namespace ts {

class CircleCollider : public Collider {
 public:
  float Radius() const { return radius; }
  void SetRadius(float value) {
    radius = value;
    MarkChanged();
  }

  static void Describe(TypeBuilder<CircleCollider>& t);
  void MakeShapes(const ShapeFrame& frame, ShapeSink& sink) override;

 protected:
  bool ShapeValuesChanged() const override { return radius != builtRadius_; }
  void RememberShapeValues() override { builtRadius_ = radius; }

 private:
  float radius = 0.5f;
  float builtRadius_ = 0.0f;
};

}  // namespace ts
