#pragma once
// The phase-gated convention of stage components: set up once, in the frame in which the
// published phase equals the component's start phase (strict equality: a start phase that has
// already passed never comes again).
#include "game/core/PlayFlow.h"

namespace ts::game {

// Runs init() when not yet initialised and `published` equals `start`; true once initialised.
template <class InitFn>
bool PassPhaseGate(bool isInit, PlayFlow::STATE published, PlayFlow::STATE start, InitFn&& init) {
  if (isInit) return true;
  if (published != start) return false;
  init();
  return true;
}

}  // namespace ts::game
