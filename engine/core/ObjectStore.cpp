/*
 * Owns the objects and lists their components by raw pointer for the per-frame walks. Items get
 * their id on entry, lookups scan in creation order and skip staged or inactive objects, and dead
 * items stay in place until FreeDead.
 */
#include "engine/core/ObjectStore.h"

namespace ts {

GameObject& ObjectStore::Add(std::unique_ptr<GameObject> object) {
  // Taken before the move below; the object keeps its heap address, so the reference remains
  // valid.
  GameObject& o = *object;
  o.id_ = items_.Add(&o);
  objects_.push_back(std::move(object));
  return o;
}

void ObjectStore::AddComponent(Component& c, unsigned frameHooks) {
  c.id_ = items_.Add(&c);
  components_.push_back(&c);
  // One matching bit is enough: a class with only kHookFrame enters both starting_ and framing_.
  if (frameHooks & kAllFrameHooks) starting_.push_back(&c);
  if (frameHooks & kHookPhysicsStep) stepping_.push_back(&c);
  if (frameHooks & kHookFrame) framing_.push_back(&c);
}

GameObject* ObjectStore::FindObject(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->staged_ && o->ActiveInHierarchy() && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* ObjectStore::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->staged_ && o->ActiveInHierarchy() && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> ObjectStore::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->staged_ && o->ActiveInHierarchy() && o->tag_ == tag) out.push_back(o.get());
  return out;
}

void ObjectStore::FreeDead() {
  if (!anyDead_) return;
  anyDead_ = false;
  // The four lists do not own their entries, so they must drop dead components before the owners
  // free them; afterwards IsDestroyed would read freed memory.
  const auto dead = [](Component* c) { return c->IsDestroyed(); };
  std::erase_if(components_, dead);
  std::erase_if(starting_, dead);
  std::erase_if(stepping_, dead);
  std::erase_if(framing_, dead);
  for (auto& o : objects_) {
    if (o->IsDestroyed()) continue;
    auto& comps = o->components_;
    for (auto& c : comps)
      if (c->IsDestroyed()) items_.Remove(c->Id());
    std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
  }
  for (auto& o : objects_) {
    if (!o->IsDestroyed()) continue;
    // Ids are retired while the components still exist; erasing the object below frees them with
    // it.
    for (auto& c : o->components_) items_.Remove(c->Id());
    items_.Remove(o->Id());
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyed(); });
}

}  // namespace ts
