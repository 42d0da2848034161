#pragma once
// A game object: name, tag, active flag, parent and children, a 2D transform with depth, and
// its components. Objects are created and destroyed only through the Engine.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ItemId.h"
#include "engine/core/Math.h"

namespace ts {

class Engine;
struct Scene;

// Told when an object's world placement changes: its own transform, an ancestor's, or its parent.
// Lets a subsystem that mirrors placements (physics) visit only what moved. The callback must not
// add or remove watches.
class PlacementWatch {
 public:
  virtual void PlacementChanged() = 0;

 protected:
  ~PlacementWatch() = default;
};

class GameObject : public Tracked {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Engine& GetEngine() const { return *engine_; }
  Scene* GetScene() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_ && !IsDestroyed(); }
  void SetActive(bool active);

  // ---- Game time ----
  // An object that keeps time goes on, with everything below it, while the engine's game time
  // is paused (a pause window, a fade): see Engine::SetGameTimePaused.
  bool KeepsTimeWhilePaused() const { return keepsTimeWhilePaused_; }
  void SetKeepsTimeWhilePaused(bool keeps) { keepsTimeWhilePaused_ = keeps; }

  // ---- Hierarchy ----
  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  GameObject* Root();
  // Moves this object under `parent` (null: to the root of its scene), keeping its world
  // placement when worldPositionStays, else keeping its local placement.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // A direct child by name, or a descendant by a path of names "A/B/C".
  GameObject* FindChild(std::string_view path) const;
  // The path of names from the root of the scene, "Root/Child".
  std::string Path() const;
  bool IsDescendantOf(const GameObject& other) const;

  // ---- Transform ----
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float LocalRotation() const { return localRotation_; }  // degrees about the depth axis
  void SetLocalRotation(float degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  float Rotation() const;
  void SetRotation(float degrees);
  // The world position in the plane (depth kept) and the rotation at once: one placement change
  // rather than two, as physics writes every moving body back each step. `mover`, when given, is
  // a watch of this object that makes the move itself: when no other watch is at or below the
  // object, nobody is told (it may still be told when others are).
  void SetWorldPlacement(Vec2 position, float degrees, const PlacementWatch* mover = nullptr);
  Vec2 LossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  // Grows on every placement change of this object or an ancestor's; lets physics and drawing
  // notice moves made by code.
  std::uint64_t PlacementVersion() const;
  // A watch is told of every placement change until it is removed. An object without watches at
  // or below it pays nothing for them. RemovePlacementWatch(w, false) leaves the ancestors'
  // counts alone, for a teardown in which they may already be freed.
  void AddPlacementWatch(PlacementWatch& watch);
  void RemovePlacementWatch(PlacementWatch& watch, bool updateAncestors = true);

  // ---- Components ----
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // On this object or below it, depth first; inactive objects only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Adds a component; its OnCreate runs at once (and OnActivated when the object is active).
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Component& Attach(std::unique_ptr<Component> component);

 private:
  friend class Engine;
  friend class ObjectStore;
  GameObject(Engine& engine, std::string name);
  void UpdateActiveInHierarchy(bool notify);
  void BumpPlacement();
  void NotifyPlacement();
  void AddWatchedBelow(int delta);  // to this object and every ancestor

  Engine* engine_;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool keepsTimeWhilePaused_ = false;
  bool activeInHierarchy_ = true;
  bool staged_ = false;  // built by a loader, hooks not yet run
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_;
  float localRotation_ = 0.0f;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  std::uint64_t placementVersion_ = 0;
  std::vector<PlacementWatch*> watches_;
  int watchedBelow_ = 0;  // watches on this object and below it
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ts
