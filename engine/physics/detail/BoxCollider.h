#pragma once
// A rectangle of `size` centred on `offset`, turned and scaled with its object.
#include "engine/physics/Collider.h"

namespace ts {

class BoxCollider : public Collider {
 public:
  Vec2 Size() const { return size; }
  void SetSize(Vec2 value) {
    size = value;
    MarkChanged();
  }

  static void Describe(TypeBuilder<BoxCollider>& t);
  void MakeShapes(const ShapeFrame& frame, ShapeSink& sink) override;

 protected:
  bool ShapeValuesChanged() const override { return size != builtSize_; }
  void RememberShapeValues() override { builtSize_ = size; }

 private:
  Vec2 size{1.0f, 1.0f};
  Vec2 builtSize_;
};

}  // namespace ts
