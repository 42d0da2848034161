#include "game/debug/DebugMenu.h"

#include "engine/core/Engine.h"

namespace ts::game {

void DebugMenu::OnCreate() {
  GetEngine().MarkPersistent(Object());
  // The overlay works while the game is paused too.
  Object().SetKeepsTimeWhilePaused(true);
}

}  // namespace ts::game
