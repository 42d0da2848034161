/*
 * Reads the stored switch anew at each call, once the module is found, and passes duration and
 * strength on unclamped.
 */
#include "game/core/Buzz.h"

#include "engine/core/Engine.h"
#include "engine/platform/Vibration.h"
#include "game/core/StoredSwitch.h"

namespace ts::game {

void Buzz(Engine& engine, int milliseconds, float strength) {
  Vibration* vibration = engine.Module<Vibration>();
  if (vibration && StoredSwitchOn(VIBRATION_KEY)) vibration->Vibrate(milliseconds, strength);
}

}  // namespace ts::game
