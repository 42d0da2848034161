/*
 * Setters store the authored value at once and leave the Box2D work to the body sync, reached
 * through link_.sync. While that pointer is null, outside a world, the value is stored and nothing
 * else happens. Activation attaches the collider to the engine's physics world if there is one,
 * and deactivation detaches it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodySync.h"

namespace ts {

Collider::~Collider() {
  // Freed without the deactivation hook (an engine torn down without Shutdown): leave quietly.
  if (link_.sync) link_.sync->Forget(*this);
}

// Asks the components themselves and not link_.owner, so a body enabled or disabled since the last
// sync already counts.
RigidBody* Collider::AttachedBody() const {
  for (const GameObject* o = &Object(); o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* body = dynamic_cast<RigidBody*>(c.get()); body && body->IsActiveAndEnabled())
        return body;
  return nullptr;
}

void Collider::SetTrigger(bool trigger) {
  isTrigger = trigger;
  MarkChanged();
}

void Collider::SetFriction(float value) {
  friction = value;
  MarkChanged();
}

void Collider::SetBounciness(float value) {
  bounciness = value;
  MarkChanged();
}

void Collider::SetDensity(float value) {
  density = value;
  MarkChanged();
}

void Collider::SetOffset(Vec2 value) {
  offset = value;
  MarkChanged();
}

void Collider::MarkChanged() {
  if (link_.sync) link_.sync->MarkChanged(*this);
}

void Collider::PlacementChanged() {
  if (link_.sync) link_.sync->MarkMoved(*this);
}

void Collider::OnActivated() {
  if (auto* world = GetEngine().Module<PhysicsWorld>()) world->Bodies().Attach(*this);
}

void Collider::OnDeactivated() {
  if (link_.sync) link_.sync->Detach(*this);
}

}  // namespace ts
