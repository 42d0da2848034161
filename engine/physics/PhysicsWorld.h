#pragma once
// The physics module: one Box2D world for the engine's objects. Each physics step it brings
// Box2D up to date with the objects (bodies and fixtures of newly active components, placements
// set by code, changed values), steps Box2D, writes the bodies' placements back to their objects,
// and then delivers the contact and trigger events the step produced. Nothing changes the Box2D
// world inside Box2D's callbacks: the world only records there and acts after the step. The
// keeping in step is the body sync's (engine/physics/detail/BodySync.h).
//
// Physics works in world units (a render matter turns them into pixels); gravity is (0, -9.81)
// unless a PhysicsSettings component sets another.
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

class b2World;
class b2Shape;
struct b2Transform;

namespace ts {

class BodySync;
class Collider;
class ContactTracker;
class Engine;
class PhysicsEventQueue;
class TriggerTracker;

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

  // The components' way into the world (an internal of the physics module).
  BodySync& Bodies() { return *bodies_; }

 private:
  std::vector<Collider*> PointQuery(Vec2 point) const;
  std::vector<Collider*> ShapeQuery(const b2Shape& shape, const b2Transform& transform) const;
  static std::vector<Collider*> InAttachOrder(std::vector<Collider*> found);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<PhysicsEventQueue> events_;
  std::unique_ptr<ContactTracker> contacts_;
  std::unique_ptr<TriggerTracker> triggers_;
  std::unique_ptr<BodySync> bodies_;
  bool stepping_ = false;
};

}  // namespace ts
