/*
 * Settles which object receives a control's operation, then offers it to that object's live
 * components in order, stopping at the first that accepts.
 */
#include "engine/render/detail/UIBinding.h"

#include <vector>

#include "engine/core/Log.h"

namespace ts {

void CallBoundOperation(Component& control, const Ref<GameObject>& target,
                        const std::string& operation, const char* kind) {
  // A set target that no longer resolves gives null, and the call ends without a log line.
  GameObject* receiver = target.Id() ? target.Get() : &control.Object();
  if (!receiver) return;
  // Copied: the operation may add or remove components.
  std::vector<Component*> components;
  for (auto& c : receiver->Components())
    if (!c->IsDestroyed()) components.push_back(c.get());
  for (Component* c : components)
    if (c->CallOperation(operation)) return;
  Log::Error(std::string(kind) + " " + control.Object().Path() + ": no operation " + operation +
             " on " + receiver->Path());
}

}  // namespace ts
