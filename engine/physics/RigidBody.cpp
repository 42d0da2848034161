/*
 * The velocities live in the Box2D body while there is one, and in velocity_ and angularVelocity_
 * otherwise; Box2DBody() decides which. The body sync passes the kept values to Box2D when it
 * builds the body and takes them back on detaching. Gravity scale and damping are marked for the
 * next sync, while kinematic and frozen changes go to ApplyBodySettings at once.
 */
#include "engine/physics/RigidBody.h"

#include <box2d/b2_body.h>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeChecks.h"
#include "engine/physics/detail/BodyEntry.h"
#include "engine/physics/detail/BodySync.h"
#include "engine/physics/detail/Box2DConvert.h"

namespace ts {

RigidBody::~RigidBody() {
  // Forget delivers no events, unlike Detach, so no handler meets a half-destroyed body.
  if (sync_) sync_->Forget(*this);
}

void RigidBody::Describe(TypeBuilder<RigidBody>& t) {
  t.Field("isKinematic", &RigidBody::isKinematic)
      .Field("freezeAll", &RigidBody::freezeAll)
      .Field("gravityScale", &RigidBody::gravityScale)
      .Field("linearDamping", &RigidBody::linearDamping, CheckNotNegative)
      .Field("angularDamping", &RigidBody::angularDamping, CheckNotNegative)
      .StateFn("velocity", [](const RigidBody& b) { return b.Velocity(); })
      .StateFn("angularVelocity", [](const RigidBody& b) { return b.AngularVelocity(); })
      .StateFn("sleeping", [](const RigidBody& b) { return b.IsSleeping(); });
}

// Also null between activation and the next sync, when the entry exists but its body does not.
b2Body* RigidBody::Box2DBody() const {
  return entry_ ? entry_->body : nullptr;
}

Vec2 RigidBody::Velocity() const {
  if (b2Body* b = Box2DBody()) return FromB2(b->GetLinearVelocity());
  return velocity_;
}

void RigidBody::SetVelocity(Vec2 velocity) {
  if (b2Body* b = Box2DBody()) {
    b->SetLinearVelocity(ToB2(velocity));  // Box2D ignores it for a frozen (static) body
  } else if (!freezeAll) {
    velocity_ = velocity;
  }
}

float RigidBody::AngularVelocity() const {
  if (b2Body* b = Box2DBody()) return b->GetAngularVelocity() * kRadToDeg;
  return angularVelocity_;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = Box2DBody()) {
    b->SetAngularVelocity(degreesPerSecond * kDegToRad);
  } else if (!freezeAll) {
    angularVelocity_ = degreesPerSecond;
  }
}

void RigidBody::SetKinematic(bool kinematic) {
  isKinematic = kinematic;
  if (sync_) sync_->ApplyBodySettings(*this);
}

void RigidBody::SetFreezeAll(bool frozen) {
  freezeAll = frozen;
  if (sync_) {
    // Done at once so that unfreezing and then calling SetVelocity works: Box2D would ignore the
    // velocity on a body that is still static.
    sync_->ApplyBodySettings(*this);
  } else if (frozen) {
    // Matches Box2D, which clears the velocities of a body turned static.
    velocity_ = {};
    angularVelocity_ = 0.0f;
  }
}

void RigidBody::SetGravityScale(float scale) {
  gravityScale = scale;
  MarkChanged();
}

void RigidBody::SetLinearDamping(float damping) {
  linearDamping = damping;
  MarkChanged();
}

void RigidBody::SetAngularDamping(float damping) {
  angularDamping = damping;
  MarkChanged();
}

void RigidBody::MarkChanged() {
  if (sync_) sync_->MarkChanged(*this);
}

float RigidBody::Mass() const {
  b2Body* b = Box2DBody();
  return b ? b->GetMass() : 0.0f;
}

bool RigidBody::IsSleeping() const {
  b2Body* b = Box2DBody();
  // A frozen body is static in Box2D and does not count as asleep.
  return b && b->GetType() != b2_staticBody && !b->IsAwake();
}

void RigidBody::WakeUp() {
  if (b2Body* b = Box2DBody()) b->SetAwake(true);
}

void RigidBody::AddForce(Vec2 force) {
  // The true wakes the body; Box2D drops a force applied to a sleeping one.
  if (b2Body* b = Box2DBody()) b->ApplyForceToCenter(ToB2(force), true);
}

void RigidBody::AddImpulse(Vec2 impulse) {
  if (b2Body* b = Box2DBody()) b->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void RigidBody::OnActivated() {
  if (auto* world = GetEngine().Module<PhysicsWorld>()) world->Bodies().Attach(*this);
}

void RigidBody::OnDeactivated() {
  if (sync_) sync_->Detach(*this);
}

}  // namespace ts
