/*
 * Looks the name up in the current engine's registry; with no engine at all the answer is also
 * "?".
 */
#include "game/core/MonoSingleton.h"

#include "engine/assets/Registry.h"

namespace ts::game {

std::string SingletonClassName(std::type_index type) {
  const Engine* e = Engine::CurrentOrNull();
  const ComponentType* t = e ? e->Registry().Find(type) : nullptr;
  return t ? t->name : std::string("?");
}

}  // namespace ts::game
