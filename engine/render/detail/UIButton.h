#pragma once
// A button: a press and a release on its object (or on anything drawn below it in the hierarchy)
// run the bindable operation `operation` of the first component of `target` that has one (the
// button's own object when no target is set). The press goes to the topmost UI element under the
// pointer only, so an image drawn over the button (a lock) takes its presses. While the finger is
// down on it the button shows its pressed look (pressedScale, pressedTint); sliding off takes the
// look away, and a release outside the button or a cancelled touch runs nothing. See UIPointer.h.
#include <string>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ts {

class UIButton : public Component {
 public:
  Ref<GameObject> target;
  std::string operation;
  bool interactable = true;
  float pressedScale = 0.94f;
  Color pressedTint{0.82f, 0.82f, 0.82f, 1.0f};

  static void Describe(TypeBuilder<UIButton>& t);

  // Runs the binding, when the button is active and interactable. Bound to "Press" as well, so a
  // scene or a test can press a button by name.
  void Press();

  // The pressed look: shown while a finger that went down on the button is over it.
  bool IsPressedLook() const { return pressedLook_ && interactable && IsActiveAndEnabled(); }
  void SetPressedLook(bool on) { pressedLook_ = on; }

 private:
  bool pressedLook_ = false;
};

}  // namespace ts
