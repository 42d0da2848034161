/*
 * Remembers the starting local position, then sets each frame's place from it plus a sine offset,
 * so errors do not add up over time.
 */
#include "game/scenes/TitleKumo.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"

namespace ts::game {

void TitleKumo::Describe(TypeBuilder<TitleKumo>& t) {
  t.Field("x", &TitleKumo::x)
      .Field("delayTime", &TitleKumo::delayTime)
      .State("defaultPos", &TitleKumo::defaultPos)
      .State("time", &TitleKumo::time);
}

void TitleKumo::OnStart() {
  defaultPos = Object().LocalPosition();
}

void TitleKumo::OnFrame() {
  LoopMove();
}

void TitleKumo::LoopMove() {
  time += GetEngine().DeltaTime();
  if (time < delayTime) return;
  // The angle runs backwards from 0, so the swing starts towards -x.
  const float degrees = (delayTime - time) * DEGREES_PER_SECOND;
  // With delayTime 1.5, time 3.0 gives -90 degrees and a swing of -x; time 6.0 gives -270 degrees
  // and +x.
  const float swing = std::sin(degrees * kDegToRad) * x;
  const Vec3 now = Object().LocalPosition();
  Object().SetLocalPosition({defaultPos.x + swing, now.y, defaultPos.z});
}

}  // namespace ts::game
