// The body sync's membership: components coming into and leaving the world, and the entries
// (bodies and static holders) that hold their fixtures.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BodyEntry.h"
#include "engine/physics/detail/BodySync.h"
#include "engine/physics/detail/Box2DConvert.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsEvents.h"
#include "engine/physics/detail/TriggerTracker.h"

namespace ts {
namespace {

// Sets a flag for the length of a scope.
class ForgetScope {
 public:
  explicit ForgetScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  // Puts back the earlier value instead of false, so a nested scope does not clear the flag for
  // the outer one.
  ~ForgetScope() { flag_ = was_; }
  ForgetScope(const ForgetScope&) = delete;
  ForgetScope& operator=(const ForgetScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

BodySync::BodySync(b2World& world, PhysicsEventQueue& events, ContactTracker& contacts,
                   TriggerTracker& triggers)
    : world_(world), events_(events), contacts_(contacts), triggers_(triggers) {}

// Components can outlive the sync, so their pointers into it are cleared and their later
// deactivation or destruction finds nothing to call. The Box2D bodies are left to the b2World,
// which PhysicsWorld destroys afterwards.
BodySync::~BodySync() {
  for (Collider* c : colliders_) {
    if (!c) continue;
    StopWatching(*c);
    c->link_ = {};
  }
  for (auto& e : bodies_) {
    if (!e) continue;
    StopWatching(*e);
    if (e->rigidBody) {
      e->rigidBody->sync_ = nullptr;
      e->rigidBody->entry_ = nullptr;
    }
  }
}

void BodySync::WakeAll() {
  for (auto& e : bodies_)
    if (e && e->body) e->body->SetAwake(true);
}

void BodySync::CompactLists() {
  // Closing up is linear, so it waits until a quarter of a list is empty slots.
  if (goneBodies_ > 0 && goneBodies_ * 4 >= bodies_.size()) {
    // With 2 of 8 slots empty, 2 * 4 >= 8 holds and the list closes up; with 1 of 8 it waits. Both
    // lists share one index, so they move together and each entry learns its new slot. While kept
    // equals i an entry is moved onto itself, which unique_ptr allows.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      if (!bodies_[i]) continue;
      bodies_[kept] = std::move(bodies_[i]);
      rigidSlots_[kept] = rigidSlots_[i];
      bodies_[kept]->slot = kept;
      ++kept;
    }
    bodies_.resize(kept);
    rigidSlots_.resize(kept);
    goneBodies_ = 0;
  }
  if (goneColliders_ > 0 && goneColliders_ * 4 >= colliders_.size()) {
    std::erase(colliders_, nullptr);
    // Erasing shifts the colliders, and RemoveCollider would clear the wrong place with an old
    // slot.
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->link_.slot = i;
    goneColliders_ = 0;
  }
}

void BodySync::AddBody(std::unique_ptr<BodyEntry> entry) {
  entry->slot = bodies_.size();
  // A static holder's rigid slot stays null even once its body exists; CreateBody fills the slot
  // for rigid bodies only.
  rigidSlots_.push_back({entry->rigidBody ? entry->body : nullptr, false});
  bodies_.push_back(std::move(entry));
}

void BodySync::RemoveCollider(Collider& c) {
  // Leaves a hole so that the other colliders' slots stay valid until CompactLists runs.
  colliders_[c.link_.slot] = nullptr;
  ++goneColliders_;
}

// ---------------------------------------------------------------- colliders

void BodySync::Attach(Collider& c) {
  if (c.link_.sync == this) return;
  c.link_.sync = this;
  // The serial survives a detach, so a collider switched off and on keeps its place in query
  // results, while attachOrder is new at each attach.
  if (c.link_.serial == 0) c.link_.serial = nextSerial_++;
  c.link_.owner = nullptr;
  c.link_.fixtures.clear();
  c.link_.attachOrder = nextColliderOrder_++;
  NeedsBuild(c);  // built at the next sync, once every component of the object is in
  c.link_.slot = colliders_.size();
  colliders_.push_back(&c);
  triggerListStale_ = true;
}

void BodySync::Detach(Collider& c) {
  if (c.link_.sync != this) return;
  {
    // Box2D reports ended contacts from inside DestroyFixture, so the mode must be set around that
    // call.
    ContactModeScope report(contacts_, ContactTracker::Mode::Report);
    DestroyFixtures(c);
  }
  Unlink(c, true);
  // Delivered last, when the collider is out of every list, because handlers may attach or detach
  // components themselves.
  events_.DeliverAll();
}

// The destructor's way out: the same steps as Detach, but contacts end silently and nothing is
// delivered.
void BodySync::Forget(Collider& c) {
  if (c.link_.sync != this) return;
  ForgetScope forgetting(forgetting_);
  {
    ContactModeScope silent(contacts_, ContactTracker::Mode::Silent);
    DestroyFixtures(c);
  }
  Unlink(c, false);
}

// What leaving asks once the fixtures are gone: its pairs dropped (ended with events when
// `report`), and the collider out of its owner and every list.
void BodySync::Unlink(Collider& c, bool report) {
  contacts_.DropPairsOf(c, report);
  triggers_.DropPairsOf(c, report);
  RemoveFromOwner(c);
  Unmark(c);
  RemoveCollider(c);
  triggerListStale_ = true;
  c.link_.sync = nullptr;
  // Comes after RemoveFromOwner, which may just have taken the last collider from a static holder.
  DropEmptyHolders();
}

// Built again only when stale. It goes by the trigger flag last applied, not by isTrigger, which a
// setter may have changed since.
const std::vector<Collider*>& BodySync::TriggerColliders() {
  if (triggerListStale_) {
    triggerListStale_ = false;
    triggerColliders_.clear();
    for (Collider* c : colliders_)
      if (c && c->link_.appliedTrigger) triggerColliders_.push_back(c);
  }
  return triggerColliders_;
}

void BodySync::DestroyFixtures(Collider& c) {
  // Fixtures belong to the owner's body; without one there are only pointers to clear.
  if (c.link_.owner && c.link_.owner->body)
    for (b2Fixture* f : c.link_.fixtures) c.link_.owner->body->DestroyFixture(f);
  c.link_.fixtures.clear();
  c.link_.needsBuild = true;
}

void BodySync::RemoveFromOwner(Collider& c) {
  BodyEntry* owner = c.link_.owner;
  if (!owner) return;
  std::erase(owner->colliders, &c);
  // Only noted here and destroyed later by DropEmptyHolders. A rigid body keeps its entry even
  // with no colliders.
  if (!owner->rigidBody && owner->colliders.empty()) holdersEmptied_ = true;
  ClearOwner(c);
}

// Leaves the owner's collider list alone, so the loops in Detach and Forget can call it while
// walking that list and clear the list afterwards.
void BodySync::ClearOwner(Collider& c) {
  c.link_.owner = nullptr;
  StopWatching(c);
}

// ---------------------------------------------------------------- bodies

void BodySync::Attach(RigidBody& rb) {
  if (rb.sync_ == this) return;
  auto entry = NewEntry(rb.Object());
  entry->rigidBody = &rb;
  rb.sync_ = this;
  rb.entry_ = entry.get();
  Mark(*entry);  // its Box2D body is built at the next sync
  AddBody(std::move(entry));
  ownersChanged_ = true;  // colliders at and below the object may move onto this body
}

void BodySync::Detach(RigidBody& rb) {
  if (rb.sync_ != this) return;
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
  rb.sync_ = nullptr;
  rb.entry_ = nullptr;
  // May free the entry, so e must not be used after this call.
  DestroyEntry(e);
  ownersChanged_ = true;
  events_.DeliverAll();
}

// Unlike Detach, saves no velocities and delivers no events, since the component is going away.
void BodySync::Forget(RigidBody& rb) {
  if (rb.sync_ != this) return;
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
  rb.sync_ = nullptr;
  rb.entry_ = nullptr;
  DestroyEntry(e);
  ownersChanged_ = true;
}

void BodySync::ApplyBodySettings(RigidBody& rb) {
  BodyEntry* e = rb.entry_;
  // Without a body there is nothing to update: CreateBody reads the current values when it builds
  // one.
  if (!e || !e->body) return;
  // Unchanged settings return here, so repeating a setter's value does not wake a resting body.
  if (e->appliedKinematic == rb.isKinematic && e->appliedFrozen == rb.freezeAll &&
      e->appliedGravityScale == rb.gravityScale && e->appliedLinearDamping == rb.linearDamping &&
      e->appliedAngularDamping == rb.angularDamping)
    return;
  b2Body* b = e->body;
  // Frozen wins when both flags are set.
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
    // Gravity does not move a sleeping body, so it must wake to feel the new scale.
    b->SetAwake(true);
  }
  // The setters accept any number, and a negative damping would speed the body up.
  b->SetLinearDamping(std::max(0.0f, rb.linearDamping));
  b->SetAngularDamping(std::max(0.0f, rb.angularDamping));
  RememberSettings(*e);
}

// Keeps the authored values, not the clamped ones. With a damping of -1 Box2D gets 0, yet the next
// comparison sees -1 on both sides and finds no change.
void BodySync::RememberSettings(BodyEntry& e) {
  const RigidBody& rb = *e.rigidBody;
  e.appliedKinematic = rb.isKinematic;
  e.appliedFrozen = rb.freezeAll;
  e.appliedGravityScale = rb.gravityScale;
  e.appliedLinearDamping = rb.linearDamping;
  e.appliedAngularDamping = rb.angularDamping;
}

BodyEntry& BodySync::StaticHolderFor(GameObject& object) {
  if (auto it = holders_.find(&object); it != holders_.end()) return *it->second;
  auto entry = NewEntry(object);
  // Stays valid after the move below, which hands over the pointer and leaves the entry where it
  // is.
  BodyEntry& e = *entry;
  AddBody(std::move(entry));
  holders_[&object] = &e;
  // Needs the slot that AddBody set. Unlike a rigid body's, this body is built at once, so the
  // caller gets a holder ready for fixtures.
  CreateBody(e);
  return e;
}

void BodySync::CreateBody(BodyEntry& e) {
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
    // A frozen body starts without the kept velocities, as a static body does not move.
    if (!rb->freezeAll) {
      def.linearVelocity = ToB2(rb->velocity_);
      def.angularVelocity = rb->angularVelocity_ * kDegToRad;
    }
  }
  def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
  e.body = world_.CreateBody(&def);
  if (e.rigidBody) {
    RememberSettings(e);
    rigidSlots_[e.slot] = {e.body, false};
  }
  // Records the placement on both sides while they agree. placedRotation is in degrees and
  // writtenAngle in radians: 90 is kept beside about 1.571.
  e.synced = true;
  e.syncedVersion = o.PlacementVersion();
  e.placedPosition = position;
  e.placedRotation = rotation;
  e.writtenPosition = e.body->GetPosition();
  e.writtenAngle = e.body->GetAngle();
  e.builtScale = o.LossyScale();
}

std::unique_ptr<BodyEntry> BodySync::NewEntry(GameObject& object) {
  auto entry = std::make_unique<BodyEntry>(*this, nextBodyOrder_++);
  entry->object = &object;
  // The object now refers to this entry, so the watch has to stop before the entry is freed;
  // DestroyEntry does that first.
  object.AddPlacementWatch(*entry);
  return entry;
}

void BodySync::DestroyEntry(BodyEntry& e) {
  StopWatching(e);
  // Takes any remaining fixtures with it, so callers clear their colliders' fixture pointers
  // beforehand.
  if (e.body) world_.DestroyBody(e.body);
  e.body = nullptr;
  rigidSlots_[e.slot] = {};
  if (!e.rigidBody) holders_.erase(e.object);
  // Leaves an empty slot for CompactLists. An unmarked entry is freed when this function returns.
  std::unique_ptr<BodyEntry> own = std::move(bodies_[e.slot]);
  ++goneBodies_;
  if (e.marked) {
    // The marked list still points at it: skipped and freed at the next sync.
    e.gone = true;
    goneMarked_.push_back(std::move(own));
  }
}

void BodySync::DropEmptyHolders() {
  // The flag spares a scan of all bodies each time a collider leaves.
  if (!holdersEmptied_) return;
  holdersEmptied_ = false;
  // Gathered first, so that DestroyEntry does not empty slots of bodies_ during the scan.
  std::vector<BodyEntry*> empty;
  for (auto& e : bodies_)
    if (e && !e->rigidBody && e->colliders.empty()) empty.push_back(e.get());
  for (BodyEntry* e : empty) DestroyEntry(*e);
}

}  // namespace ts
