/*
 * Starts one tween when the component starts and leaves the movement to the tween module; the
 * fields are read only then, so later changes to them do not reach it.
 */
#include "game/scenes/Moveby.h"

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace ts::game {

void Moveby::Describe(TypeBuilder<Moveby>& t) {
  t.Field("x", &Moveby::x)
      .Field("y", &Moveby::y)
      .Field("delay", &Moveby::delay)
      .Field("loopType", &Moveby::loopType);
}

void Moveby::OnStart() {
  // Any value other than loop and pingPong moves once.
  const LoopMode mode = loopType == LoopType::loop       ? LoopMode::Loop
                        : loopType == LoopType::pingPong ? LoopMode::PingPong
                                                         : LoopMode::None;
  Tweens::Of(GetEngine()).MoveLocalBy(Object(), {x, y, 0.0f}).SetDelay(delay).SetLoops(mode);
}

}  // namespace ts::game
