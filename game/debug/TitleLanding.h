#pragma once
// Where the debug actions leave the player: the title screen, the first entry of the scene list,
// loaded alone (replacing every loaded scene; the persistent objects stay).
namespace ts {
class Engine;
}

namespace ts::game {

// Asks for the load; with no title in the scene list it logs a line and loads nothing.
void LoadTitleAlone(Engine& engine);

}  // namespace ts::game
