#pragma once
// A window that enters instead of appearing at once: when it first becomes active it grows from
// `fromScale` of its size and rises from `fromOffset` below its place to where it was authored,
// over `duration` seconds, easing out, after `delay` seconds in which it is not seen (a beat in
// which the play behind it shows). Display only: the window's components work meanwhile.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts::game {

class WindowEnter : public Component {
 public:
  float delay = 0.0f;
  float duration = 0.3f;
  float fromScale = 0.75f;
  Vec2 fromOffset{0.0f, -80.0f};

  void OnStart() override;
  static void Describe(TypeBuilder<WindowEnter>& t);
};

}  // namespace ts::game
