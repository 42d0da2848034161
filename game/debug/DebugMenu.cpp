#include "game/debug/DebugMenu.h"

#include "engine/core/Engine.h"

namespace ts::game {

void DebugMenu::OnCreate() { GetEngine().MarkPersistent(Object()); }

}  // namespace ts::game
