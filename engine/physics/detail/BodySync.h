#pragma once
// The physics world's body sync: the Box2D bodies and fixtures of the physics components, kept
// in step with their objects. Components come into and leave the world through it; before each
// step and query it builds what is new, teleports the bodies whose placement code set and
// applies changed values (only what is marked is looked at); after a step it writes the
// placements Box2D moved back to the objects. Internal to the physics module: the components
// reach it through PhysicsWorld::Bodies().
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

class b2Body;
class b2World;

namespace ts {

class Collider;
class ContactTracker;
class GameObject;
class PhysicsEventQueue;
class RigidBody;
class TriggerTracker;
struct BodyEntry;
struct ShapeFrame;

class BodySync {
 public:
  BodySync(b2World& world, PhysicsEventQueue& events, ContactTracker& contacts,
           TriggerTracker& triggers);
  // Components that outlive the world must not reach it any more.
  ~BodySync();
  BodySync(const BodySync&) = delete;
  BodySync& operator=(const BodySync&) = delete;

  // ---- Called by the components ----
  void Attach(Collider& collider);
  void Detach(Collider& collider);  // ends its contacts and overlaps, reported at once
  void Forget(Collider& collider);  // freed without hooks: leave without events
  void Attach(RigidBody& body);
  void Detach(RigidBody& body);
  void Forget(RigidBody& body);
  void ApplyBodySettings(RigidBody& body);
  // A value of the component changed: it is looked at in the next sync.
  void MarkChanged(RigidBody& body);
  void MarkChanged(Collider& collider);
  // The collider's object moved relative to its body.
  void MarkMoved(Collider& collider);

  // ---- Called by the world ----
  // Brings Box2D up to date with the objects; runs before every step and every query.
  void Sync();
  // After a step: the placements of the bodies Box2D moved, onto their objects.
  void WriteBack();
  // The colliders built as triggers, attach order: only these look for overlaps after a step.
  const std::vector<Collider*>& TriggerColliders();
  // Wakes every body (the gravity changed).
  void WakeAll();

 private:
  friend struct BodyEntry;
  void MarkMoved(BodyEntry& entry);
  void Mark(BodyEntry& entry);
  void Mark(Collider& collider);
  void Unmark(Collider& collider);
  void NeedsBuild(Collider& collider);
  void SyncMarkedBodies();
  void SyncMarkedColliders();
  void SyncCollider(Collider& collider);
  void UpdateWatch(Collider& collider);
  void StopWatching(Collider& collider);
  void StopWatching(BodyEntry& entry);
  std::unique_ptr<BodyEntry> NewEntry(GameObject& object);
  BodyEntry& StaticHolderFor(GameObject& object);
  BodyEntry* OwnerFor(Collider& collider);
  bool OwnerMatches(const Collider& collider) const;
  void CreateBody(BodyEntry& entry);
  static void RememberSettings(BodyEntry& entry);
  void DestroyEntry(BodyEntry& entry);
  void DestroyFixtures(Collider& collider);
  void RemoveFromOwner(Collider& collider);
  // The collider has no owner any more (its fixtures gone): it stops watching its object.
  void ClearOwner(Collider& collider);
  void Rebuild(Collider& collider);
  void ApplyMaterial(Collider& collider);
  void SyncPlacement(BodyEntry& entry);
  void Teleport(BodyEntry& entry, Vec2 position, float rotation);
  void WriteBack(BodyEntry& entry);
  ShapeFrame FrameFor(const Collider& collider, const BodyEntry& owner) const;
  void DropEmptyHolders();
  void Unlink(Collider& c, bool report);
  // Removals leave empty slots in the lists of bodies and colliders (a removal is O(1), so a
  // teardown is linear); they are closed up at a sync once they are a good part of the list.
  void CompactLists();
  void AddBody(std::unique_ptr<BodyEntry> entry);
  void RemoveCollider(Collider& collider);

  b2World& world_;
  PhysicsEventQueue& events_;
  ContactTracker& contacts_;
  TriggerTracker& triggers_;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;  // attach order; null: gone
  // The built Box2D bodies of rigid bodies, by the slot of their entry in bodies_ (null for static
  // holders, bodies not built yet and empty slots), each with whether it was awake at the last
  // write-back. A write-back scans this dense list rather than Box2D's linked one, so that its
  // reads do not wait on one another.
  struct RigidSlot {
    b2Body* body = nullptr;
    bool awake = false;
  };
  std::vector<RigidSlot> rigidSlots_;
  std::unordered_map<const GameObject*, BodyEntry*> holders_;  // lookup only, never iterated
  std::vector<Collider*> colliders_;                           // attach order; null: gone
  std::size_t goneBodies_ = 0, goneColliders_ = 0;             // the empty slots in those
  // Entries that left the world while in the marked list (freed after the next sync).
  std::vector<std::unique_ptr<BodyEntry>> goneMarked_;
  std::vector<BodyEntry*> moved_;  // reused by each write-back
  // Stale after a collider comes or goes or its built trigger flag changes.
  std::vector<Collider*> triggerColliders_;
  bool triggerListStale_ = false;
  std::vector<BodyEntry*> markedBodies_;
  std::vector<Collider*> markedColliders_;
  std::uint64_t nextBodyOrder_ = 1;
  std::uint64_t nextColliderOrder_ = 1;
  // The body writing its placement back: its own move is no news to the world.
  const BodyEntry* writing_ = nullptr;
  bool writingBack_ = false;
  // Inside a Forget: the objects above may already be freed, so watches leave them alone.
  bool forgetting_ = false;
  std::uint64_t nextSerial_ = 1;
  bool ownersChanged_ = false;
  bool holdersEmptied_ = false;
};

}  // namespace ts
