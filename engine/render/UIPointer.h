#pragma once
// Presses on the UI. A press goes to the topmost UI element under the screen point that takes
// presses (an active UIImage or UIText with raycastTarget): canvases in drawing order, then
// drawing order within the canvas, the last drawn on top. If that element is a button's object
// or lies below one, the button is held: it shows its pressed look while the pointer stays over
// it, and runs its binding when the pointer is released there. Sliding off takes the look away
// (sliding back brings it back); a release elsewhere, a cancelled touch or a pointer that is gone
// runs nothing. Anything else on top takes the press and nothing runs.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ts {

class Engine;
class GameObject;
class Input;
class UIButton;

// The topmost element under a screen point (pixels, origin top-left); null when none.
GameObject* TopmostUIElementAt(const Engine& engine, Vec2 screenPoint);

// Hands a press to the topmost element and runs its button's binding at once, as a press and a
// release at the same point would. True when an element took it.
bool DeliverPress(const Engine& engine, Vec2 screenPoint);

// The press of this frame: the first touch in its Began phase, else the primary mouse button
// pressed in this frame. A mouse that also produces touches gives one press, not two.
std::optional<Vec2> PressOfFrame(const Input& input);

// Follows the pointer from a press on a button to its release, one frame at a time.
class ButtonPresses {
 public:
  void Update(const Engine& engine, const Input& input);
  // The button held down now; null when none.
  UIButton* Held() const;

 private:
  void Let(bool run);

  Ref<UIButton> held_;
  bool over_ = false;
};

}  // namespace ts
