#pragma once
// The physics module: one Box2D world for the engine's objects. Each physics step it brings
// Box2D up to date with the objects (bodies and fixtures of newly active components, placements
// set by code, changed values), steps Box2D, writes the bodies' placements back to their objects,
// and then delivers the contact and trigger events the step produced. Nothing changes the Box2D
// world inside Box2D's callbacks: the world only records there and acts after the step.
//
// Physics works in world units (a render matter turns them into pixels); gravity is (0, -9.81)
// unless a PhysicsSettings component sets another.
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/TriggerTracker.h"

class b2World;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace ts {

class Collider;
class Engine;
class GameObject;
class RigidBody;
struct BodyEntry;
struct ShapeFrame;

class PhysicsWorld : public EngineModule {
 public:
  ModuleOrder Order() const override { return ModuleOrder::Physics; }
  static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // How far a ray with an unlimited distance reaches (Box2D needs an end point).
  static constexpr float kRayReach = 1.0e4f;

  explicit PhysicsWorld(Vec2 gravity = kDefaultGravity);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void PhysicsStep(Engine& engine, float step) override;
  void Shutdown(Engine& engine) override;

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);  // wakes every body, so resting ones feel the change

  // ---- Queries (the world is brought up to date first) ----
  // Every collider the ray from origin along direction meets within distance, nearest first
  // (one hit per collider; ties in attach order). A ray starting inside a collider hits it at
  // distance 0. A zero direction reports the colliders that contain the origin.
  std::vector<RayHit> RayCastAll(Vec2 origin, Vec2 direction,
                                 float distance = std::numeric_limits<float>::infinity());
  // Colliders containing the point, or overlapping the circle or the (turned) box; in attach
  // order. Triggers count; edges contain no point.
  std::vector<Collider*> OverlapPoint(Vec2 point);
  std::vector<Collider*> OverlapCircle(Vec2 center, float radius);
  std::vector<Collider*> OverlapBox(Vec2 center, Vec2 size, float angleDegrees = 0.0f);

  // Whether two colliders touch or overlap as the events so far have told.
  bool Touching(const Collider& a, const Collider& b) const;

  // Brings Box2D up to date with the objects; runs before every step and every query.
  void Sync();
  // The Box2D world, for measures and tools. Keep to reading: the physics layer owns its state.
  b2World& Box2D() { return *world_; }
  // Inside b2World::Step (the world is locked).
  bool Stepping() const { return stepping_; }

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

 private:
  friend struct BodyEntry;
  // Only what is marked is looked at by the next sync: new and changed components, and the
  // bodies and colliders whose objects moved.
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
  void WriteBack();
  void WriteBack(BodyEntry& entry);
  const std::vector<Collider*>& TriggerColliders();
  ShapeFrame FrameFor(const Collider& collider, const BodyEntry& owner) const;
  void DropEmptyHolders();
  std::vector<Collider*> PointQuery(Vec2 point) const;
  std::vector<Collider*> ShapeQuery(const b2Shape& shape, const b2Transform& transform) const;
  static std::vector<Collider*> InAttachOrder(std::vector<Collider*> found);

  std::unique_ptr<b2World> world_;
  PhysicsEventQueue events_;
  ContactTracker contacts_{events_};
  TriggerTracker triggers_{events_};
  std::vector<std::unique_ptr<BodyEntry>> bodies_;             // attach order
  std::unordered_map<const GameObject*, BodyEntry*> holders_;  // lookup only, never iterated
  std::vector<Collider*> colliders_;                           // attach order
  // The colliders built as triggers, attach order: only these look for overlaps after a step.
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
  bool stepping_ = false;
};

}  // namespace ts
