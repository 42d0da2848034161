#pragma once
// A button: a press on its object (or on anything drawn below it in the hierarchy) runs the
// bindable operation `operation` of the first component of `target` that has one (the button's
// own object when no target is set). The press goes to the topmost UI element under the pointer
// only, so an image drawn over the button (a lock) takes its presses. See UIPointer.h.
#include <string>

#include "engine/assets/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ts {

class UIButton : public Component {
 public:
  Ref<GameObject> target;
  std::string operation;
  bool interactable = true;

  static void Describe(TypeBuilder<UIButton>& t);

  // Runs the binding, when the button is active and interactable. Bound to "Press" as well, so a
  // scene or a test can press a button by name.
  void Press();
};

}  // namespace ts
