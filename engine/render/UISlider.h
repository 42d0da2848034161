#pragma once
// A horizontal slider: a value from 0 to 1 that the pointer sets by pressing on the slider (on its
// object or anything drawn below it) and dragging along it; the value follows the pointer's x
// across the slider's rectangle, from its left edge (0) to its right edge (1), until the release.
//
// The value shows in `fill` (a UI image whose fill amount becomes the value) and in `handle` (an
// object moved along the rectangle, its local x from the left edge to the right edge). Each change
// made by the pointer runs the bindable operation `operation` of the first component of `target`
// that has one (the slider's own object when no target is set); SetValue from code runs nothing.
#include <string>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ts {

class UISlider : public Component {
 public:
  float value = 0.0f;  // 0..1; read through Value(), which keeps it within 0..1
  Ref<GameObject> fill;
  Ref<GameObject> handle;
  Ref<GameObject> target;
  std::string operation;
  bool interactable = true;

  static void Describe(TypeBuilder<UISlider>& t);

  float Value() const;
  // Sets the value (kept within 0..1) and its look; runs no binding.
  void SetValue(float v);
  bool Dragging() const { return dragging_; }

  void OnStart() override;
  void OnFrame() override;
  void OnDeactivated() override { dragging_ = false; }

 private:
  void ShowValue();
  // The value under a screen point, from the slider's rectangle; false when it has none.
  bool ValueAt(Vec2 screenPoint, float& out) const;
  void RunBinding();

  bool dragging_ = false;
};

}  // namespace ts
