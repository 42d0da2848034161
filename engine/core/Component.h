#pragma once
// The base of every component. The engine calls the hooks below at fixed moments of the frame
// (see docs/engine.md); components override what they need.
#include <string>
#include <string_view>

#include "engine/core/ItemId.h"
#include "engine/core/Task.h"

namespace ts {

class Engine;
class GameObject;
class Collider;
struct Collision;
struct ComponentType;

class Component : public Tracked {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *object_; }
  Engine& GetEngine() const;
  const ComponentType* Type() const { return type_; }
  // The registered type name, or "" for a class that is not in the registry.
  std::string_view TypeName() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;

  // Tasks owned by this component; they end when it is disabled, deactivated or destroyed.
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle handle);
  void StopAllTasks();

  // Runs the bindable operation `operation` of this component once, `seconds` later. Kept while
  // the object is inactive; ended when the component is destroyed.
  void Invoke(std::string_view operation, float seconds);
  // Runs a bindable operation at once; false when this component has no such operation.
  bool CallOperation(std::string_view operation);

  // ---- Hooks, called by the engine ----
  virtual void OnCreate() {}       // once, when the component is created (its object loaded)
  virtual void OnStart() {}        // once, in the first frame in which it is active
  virtual void OnFrame() {}        // each frame while active
  virtual void OnPhysicsStep() {}  // each physics step while active
  virtual void OnActivated() {}    // it became active (after OnCreate, or on re-activation)
  virtual void OnDeactivated() {}  // it stopped being active (deactivation, disable, destroy)
  virtual void OnContactBegin(const Collision&) {}
  virtual void OnContactEnd(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerLeave(Collider&) {}
  virtual void OnQuit() {}     // when the application quits
  virtual void OnDestroy() {}  // when it is destroyed

 private:
  friend class Engine;
  friend class GameObject;
  friend class ObjectStore;
  GameObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;    // OnCreate has run
  bool started_ = false;    // OnStart has run
  bool activeNow_ = false;  // the last activation hook said active
};

}  // namespace ts
