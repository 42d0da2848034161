/*
 * Turns each listed tag back into its class and adds it under its name.
 */
#include "game/GameComponents.h"

#include "engine/assets/Registry.h"
#include "game/GameComponentList.h"

namespace ts::game {

void RegisterGameComponents(ComponentRegistry& r) {
  ForEachGameComponent([&r]<class T>(std::type_identity<T>, const char* name) { r.Add<T>(name); });
}

}  // namespace ts::game
