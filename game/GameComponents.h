#pragma once
namespace ts {
class ComponentRegistry;
}

namespace ts::game {

// Every component class of the game, by the name scene files use.
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace ts::game
