// The physics module's life cycle and its step.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_world.h>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BodySync.h"
#include "engine/physics/detail/Box2DConvert.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsEvents.h"
#include "engine/physics/detail/TriggerTracker.h"

namespace ts {

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : world_(std::make_unique<b2World>(ToB2(gravity))),
      events_(std::make_unique<PhysicsEventQueue>()),
      contacts_(std::make_unique<ContactTracker>(*events_)),
      triggers_(std::make_unique<TriggerTracker>(*events_)),
      bodies_(std::make_unique<BodySync>(*world_, *events_, *contacts_, *triggers_)) {
  world_->SetContactListener(contacts_.get());
}

PhysicsWorld::~PhysicsWorld() {
  bodies_.reset();  // components that outlive the world must not reach it any more
  world_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld::Gravity() const {
  return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  world_->SetGravity(ToB2(gravity));
  bodies_->WakeAll();
}

bool PhysicsWorld::Touching(const Collider& a, const Collider& b) const {
  return contacts_->Touching(a, b) || triggers_->Overlapping(a, b);
}

void PhysicsWorld::PhysicsStep(Engine&, float step) {
  Sync();
  stepping_ = true;
  world_->Step(step, kVelocityIterations, kPositionIterations);
  stepping_ = false;
  bodies_->WriteBack();
  contacts_->SettleSuspended();
  triggers_->Update(*world_, bodies_->TriggerColliders());
  events_->DeliverAll();
}

void PhysicsWorld::Sync() {
  bodies_->Sync();
}

void PhysicsWorld::Shutdown(Engine&) {
  // The objects are torn down next; their components get no more events.
  events_->Mute();
}

}  // namespace ts
