/*
 * Passes a component's task, delayed-call and activation requests to the engine of its object, so
 * object_ must be set before they are used.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineInternals.h"

namespace ts {

Engine& Component::GetEngine() const {
  return object_->GetEngine();
}

std::string_view Component::TypeName() const {
  return type_ ? std::string_view(type_->name) : std::string_view();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before OnCreate only the flag changes; CommitStaged reads it later to decide on the first
  // activation. Under an inactive object no hook is due either.
  if (created_ && object_->ActiveInHierarchy())
    EngineInternals::NotifyActivation(GetEngine(), *this, enabled);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && object_->ActiveInHierarchy();
}

TaskHandle Component::StartTask(Task task) {
  return GetEngine().StartTask(*this, std::move(task));
}
void Component::StopTask(TaskHandle handle) {
  GetEngine().StopTask(handle);
}
void Component::StopAllTasks() {
  GetEngine().StopTasksOf(*this);
}

void Component::Invoke(std::string_view operation, float seconds) {
  GetEngine().Invoke(*this, std::string(operation), seconds);
}

bool Component::CallOperation(std::string_view operation) {
  // A class outside the registry has no type_, so it has no operations to find.
  const OperationInfo* op = type_ ? type_->FindOperation(operation) : nullptr;
  if (!op) return false;
  op->call(*this);
  return true;
}

}  // namespace ts
