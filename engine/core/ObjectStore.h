#pragma once
// Every object and component of an engine, in creation order: ownership, ids, the lookups and
// the freeing of the dead at the end of the frame. Hooks (creation, activation, destruction) are
// the engine's; the store only keeps the items.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/ItemId.h"

namespace ts {

class ObjectStore {
 public:
  explicit ObjectStore(ItemTable& items) : items_(items) {}
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;

  // Takes a new object and gives it an id.
  GameObject& Add(std::unique_ptr<GameObject> object);
  // Gives an attached component its id and its place in creation order, in the list of every
  // component and in the lists of the per-frame hooks (FrameHook bits) its class overrides.
  void AddComponent(Component& component, unsigned frameHooks);
  // Something died: the next FreeDead has work.
  void NoteDeath() { anyDead_ = true; }
  // Frees dead components and objects and retires their ids.
  void FreeDead();
  // Frees everything without hooks.
  void Clear() { objects_.clear(); }

  // Live, active objects only; creation order.
  GameObject* FindObject(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const {
    for (Component* c : components_)
      if (c->created_ && !c->IsDestroyed() && c->IsActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (c->created_ && !c->IsDestroyed() && (includeInactive || c->IsActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  const std::vector<Component*>& Components() const { return components_; }
  // Creation order, only the components whose class has the hook; the start list holds those
  // with any per-frame hook (a component starts before its first step or frame).
  const std::vector<Component*>& Starting() const { return starting_; }
  const std::vector<Component*>& Stepping() const { return stepping_; }
  const std::vector<Component*>& Framing() const { return framing_; }

 private:
  ItemTable& items_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order
  std::vector<Component*> starting_;
  std::vector<Component*> stepping_;
  std::vector<Component*> framing_;
  bool anyDead_ = false;
};

}  // namespace ts
