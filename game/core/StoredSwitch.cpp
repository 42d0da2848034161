/*
 * Any stored value other than 0 counts as on, so 0.5 reads as on and flips to 0. Without
 * AppServices a flip stores nothing.
 */
#include "game/core/StoredSwitch.h"

#include "engine/core/Engine.h"
#include "engine/platform/AppServices.h"

namespace ts::game {

bool StoredSwitchOn(const char* key) {
  AppServices* app = Engine::Current().Module<AppServices>();
  return !app || app->Settings().GetFloat(key, 1.0f) != 0.0f;
}

void FlipStoredSwitch(const char* key) {
  if (AppServices* app = Engine::Current().Module<AppServices>())
    app->Settings().SetFloat(key, StoredSwitchOn(key) ? 0.0f : 1.0f);
}

}  // namespace ts::game
