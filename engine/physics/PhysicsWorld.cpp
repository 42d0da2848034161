// The physics module's life cycle: components coming into and leaving the world, and the step.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodyEntry.h"
#include "engine/physics/detail/Box2DConvert.h"

namespace ts {
namespace {

// Sets a flag for the length of a scope.
class ForgetScope {
 public:
  explicit ForgetScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~ForgetScope() { flag_ = was_; }
  ForgetScope(const ForgetScope&) = delete;
  ForgetScope& operator=(const ForgetScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Vec2 gravity) : world_(std::make_unique<b2World>(ToB2(gravity))) {
  world_->SetContactListener(&contacts_);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world must not reach it any more.
  for (Collider* c : colliders_) {
    StopWatching(*c);
    c->link_ = {};
  }
  for (auto& e : bodies_) {
    StopWatching(*e);
    if (e->rigidBody) {
      e->rigidBody->world_ = nullptr;
      e->rigidBody->entry_ = nullptr;
    }
  }
  world_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld::Gravity() const {
  return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  world_->SetGravity(ToB2(gravity));
  for (auto& e : bodies_)
    if (e->body) e->body->SetAwake(true);
}

bool PhysicsWorld::Touching(const Collider& a, const Collider& b) const {
  return contacts_.Touching(a, b) || triggers_.Overlapping(a, b);
}

void PhysicsWorld::PhysicsStep(Engine&, float step) {
  Sync();
  stepping_ = true;
  world_->Step(step, kVelocityIterations, kPositionIterations);
  stepping_ = false;
  WriteBack();
  contacts_.SettleSuspended();
  triggers_.Update(*world_, TriggerColliders());
  events_.DeliverAll();
}

void PhysicsWorld::Shutdown(Engine&) {
  // The objects are torn down next; their components get no more events.
  events_.Mute();
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Attach(Collider& c) {
  if (c.link_.world == this) return;
  c.link_.world = this;
  if (c.link_.serial == 0) c.link_.serial = nextSerial_++;
  c.link_.owner = nullptr;
  c.link_.fixtures.clear();
  c.link_.attachOrder = nextColliderOrder_++;
  NeedsBuild(c);  // built at the next sync, once every component of the object is in
  colliders_.push_back(&c);
  triggerListStale_ = true;
}

void PhysicsWorld::Detach(Collider& c) {
  if (c.link_.world != this) return;
  {
    ContactModeScope report(contacts_, ContactTracker::Mode::Report);
    DestroyFixtures(c);
  }
  contacts_.DropPairsOf(c, true);
  triggers_.DropPairsOf(c, true);
  RemoveFromOwner(c);
  Unmark(c);
  colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
  triggerListStale_ = true;
  c.link_.world = nullptr;
  DropEmptyHolders();
  events_.DeliverAll();
}

void PhysicsWorld::Forget(Collider& c) {
  if (c.link_.world != this) return;
  ForgetScope forgetting(forgetting_);
  {
    ContactModeScope silent(contacts_, ContactTracker::Mode::Silent);
    DestroyFixtures(c);
  }
  contacts_.DropPairsOf(c, false);
  triggers_.DropPairsOf(c, false);
  RemoveFromOwner(c);
  Unmark(c);
  colliders_.erase(std::find(colliders_.begin(), colliders_.end(), &c));
  triggerListStale_ = true;
  c.link_.world = nullptr;
  DropEmptyHolders();
}

const std::vector<Collider*>& PhysicsWorld::TriggerColliders() {
  if (triggerListStale_) {
    triggerListStale_ = false;
    triggerColliders_.clear();
    for (Collider* c : colliders_)
      if (c->link_.appliedTrigger) triggerColliders_.push_back(c);
  }
  return triggerColliders_;
}

void PhysicsWorld::DestroyFixtures(Collider& c) {
  if (c.link_.owner && c.link_.owner->body)
    for (b2Fixture* f : c.link_.fixtures) c.link_.owner->body->DestroyFixture(f);
  c.link_.fixtures.clear();
  c.link_.needsBuild = true;
}

void PhysicsWorld::RemoveFromOwner(Collider& c) {
  BodyEntry* owner = c.link_.owner;
  if (!owner) return;
  std::erase(owner->colliders, &c);
  if (!owner->rigidBody && owner->colliders.empty()) holdersEmptied_ = true;
  ClearOwner(c);
}

void PhysicsWorld::ClearOwner(Collider& c) {
  c.link_.owner = nullptr;
  StopWatching(c);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Attach(RigidBody& rb) {
  if (rb.world_ == this) return;
  auto entry = NewEntry(rb.Object());
  entry->rigidBody = &rb;
  rb.world_ = this;
  rb.entry_ = entry.get();
  Mark(*entry);  // its Box2D body is built at the next sync
  bodies_.push_back(std::move(entry));
  ownersChanged_ = true;  // colliders at and below the object may move onto this body
}

void PhysicsWorld::Detach(RigidBody& rb) {
  if (rb.world_ != this) return;
  BodyEntry& e = *rb.entry_;
  if (e.body) {
    // Kept for a later activation.
    rb.velocity_ = FromB2(e.body->GetLinearVelocity());
    rb.angularVelocity_ = e.body->GetAngularVelocity() * kRadToDeg;
  }
  {
    ContactModeScope report(contacts_, ContactTracker::Mode::Report);
    for (Collider* c : e.colliders) {
      DestroyFixtures(*c);
      ClearOwner(*c);  // rebuilt on another owner if it stays active
    }
  }
  e.colliders.clear();
  rb.world_ = nullptr;
  rb.entry_ = nullptr;
  DestroyEntry(e);
  ownersChanged_ = true;
  events_.DeliverAll();
}

void PhysicsWorld::Forget(RigidBody& rb) {
  if (rb.world_ != this) return;
  ForgetScope forgetting(forgetting_);
  BodyEntry& e = *rb.entry_;
  {
    ContactModeScope silent(contacts_, ContactTracker::Mode::Silent);
    for (Collider* c : e.colliders) {
      DestroyFixtures(*c);
      ClearOwner(*c);
    }
  }
  e.colliders.clear();
  rb.world_ = nullptr;
  rb.entry_ = nullptr;
  DestroyEntry(e);
  ownersChanged_ = true;
}

void PhysicsWorld::ApplyBodySettings(RigidBody& rb) {
  BodyEntry* e = rb.entry_;
  if (!e || !e->body) return;
  if (e->appliedKinematic == rb.isKinematic && e->appliedFrozen == rb.freezeAll &&
      e->appliedGravityScale == rb.gravityScale && e->appliedLinearDamping == rb.linearDamping &&
      e->appliedAngularDamping == rb.angularDamping)
    return;
  b2Body* b = e->body;
  const b2BodyType type = rb.freezeAll     ? b2_staticBody
                          : rb.isKinematic ? b2_kinematicBody
                                           : b2_dynamicBody;
  if (b->GetType() != type) {
    // A frozen body is a static one: immovable, yet others collide with it and rest on it.
    // Box2D drops the body's contacts on a type change; they are held back, not ended.
    ContactModeScope hold(contacts_, ContactTracker::Mode::Suspend);
    b->SetType(type);
    b->SetAwake(true);
  }
  if (b->GetGravityScale() != rb.gravityScale) {
    b->SetGravityScale(rb.gravityScale);
    b->SetAwake(true);
  }
  b->SetLinearDamping(std::max(0.0f, rb.linearDamping));
  b->SetAngularDamping(std::max(0.0f, rb.angularDamping));
  RememberSettings(*e);
}

void PhysicsWorld::RememberSettings(BodyEntry& e) {
  const RigidBody& rb = *e.rigidBody;
  e.appliedKinematic = rb.isKinematic;
  e.appliedFrozen = rb.freezeAll;
  e.appliedGravityScale = rb.gravityScale;
  e.appliedLinearDamping = rb.linearDamping;
  e.appliedAngularDamping = rb.angularDamping;
}

BodyEntry& PhysicsWorld::StaticHolderFor(GameObject& object) {
  if (auto it = holders_.find(&object); it != holders_.end()) return *it->second;
  auto entry = NewEntry(object);
  BodyEntry& e = *entry;
  bodies_.push_back(std::move(entry));
  holders_[&object] = &e;
  CreateBody(e);
  return e;
}

void PhysicsWorld::CreateBody(BodyEntry& e) {
  GameObject& o = *e.object;
  const Vec2 position = o.Position().XY();
  const float rotation = o.Rotation();
  b2BodyDef def;
  def.position = ToB2(position);
  def.angle = rotation * kDegToRad;
  def.type = b2_staticBody;
  if (const RigidBody* rb = e.rigidBody) {
    def.type = rb->freezeAll ? b2_staticBody : rb->isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.gravityScale = rb->gravityScale;
    def.linearDamping = std::max(0.0f, rb->linearDamping);
    def.angularDamping = std::max(0.0f, rb->angularDamping);
    if (!rb->freezeAll) {
      def.linearVelocity = ToB2(rb->velocity_);
      def.angularVelocity = rb->angularVelocity_ * kDegToRad;
    }
  }
  def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
  e.body = world_->CreateBody(&def);
  if (e.rigidBody) RememberSettings(e);
  e.synced = true;
  e.syncedVersion = o.PlacementVersion();
  e.placedPosition = position;
  e.placedRotation = rotation;
  e.writtenPosition = e.body->GetPosition();
  e.writtenAngle = e.body->GetAngle();
  e.builtScale = o.LossyScale();
}

std::unique_ptr<BodyEntry> PhysicsWorld::NewEntry(GameObject& object) {
  auto entry = std::make_unique<BodyEntry>(*this, nextBodyOrder_++);
  entry->object = &object;
  object.AddPlacementWatch(*entry);
  return entry;
}

void PhysicsWorld::DestroyEntry(BodyEntry& e) {
  StopWatching(e);
  if (e.marked) std::erase(markedBodies_, &e);
  if (e.body) world_->DestroyBody(e.body);
  if (!e.rigidBody) holders_.erase(e.object);
  std::erase_if(bodies_, [&](const std::unique_ptr<BodyEntry>& p) { return p.get() == &e; });
}

void PhysicsWorld::DropEmptyHolders() {
  if (!holdersEmptied_) return;
  holdersEmptied_ = false;
  std::vector<BodyEntry*> empty;
  for (auto& e : bodies_)
    if (!e->rigidBody && e->colliders.empty()) empty.push_back(e.get());
  for (BodyEntry* e : empty) DestroyEntry(*e);
}

}  // namespace ts
