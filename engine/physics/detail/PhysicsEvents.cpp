#include "engine/physics/detail/PhysicsEvents.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace ts {
namespace {

void Notify(GameObject& target, PhysicsEventKind kind, Collider& self, Collider& other,
            Vec2 relativeVelocity) {
  // Handlers may add or remove components of the target: call those present now.
  std::vector<Component*> listeners;
  listeners.reserve(target.Components().size());
  for (auto& c : target.Components()) listeners.push_back(c.get());
  const Collision collision{&self, &other, &other.Object(), relativeVelocity};
  for (Component* c : listeners) {
    if (!c->IsActiveAndEnabled()) continue;
    switch (kind) {
      case PhysicsEventKind::ContactBegin:
        c->OnContactBegin(collision);
        break;
      case PhysicsEventKind::ContactEnd:
        c->OnContactEnd(collision);
        break;
      case PhysicsEventKind::TriggerEnter:
        c->OnTriggerEnter(other);
        break;
      case PhysicsEventKind::TriggerLeave:
        c->OnTriggerLeave(other);
        break;
    }
  }
}

void NotifySide(GameObject* bodyObject, PhysicsEventKind kind, Collider& self, Collider& other,
                Vec2 velocity) {
  Notify(self.Object(), kind, self, other, velocity);
  if (bodyObject && bodyObject != &self.Object()) Notify(*bodyObject, kind, self, other, velocity);
}

}  // namespace

void PhysicsEventQueue::Push(const PhysicsEvent& event) {
  if (!muted_) events_.push_back(event);
}

void PhysicsEventQueue::Deliver(const PhysicsEvent& e) {
  NotifySide(e.bodyObjectA, e.kind, *e.a, *e.b, e.velocityOfBFromA);
  NotifySide(e.bodyObjectB, e.kind, *e.b, *e.a, e.velocityOfBFromA * -1.0f);
}

void PhysicsEventQueue::DeliverAll() {
  if (delivering_ || muted_) return;
  delivering_ = true;
  // Reset even when a handler throws, so later events are not held back for good.
  struct Reset {
    PhysicsEventQueue& q;
    ~Reset() {
      q.events_.clear();
      q.delivering_ = false;
    }
  } reset{*this};
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const PhysicsEvent e = events_[i];  // a copy: handlers may queue more and move the storage
    Deliver(e);
  }
}

}  // namespace ts
