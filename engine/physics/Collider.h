#pragma once
// The base of every collider: the shape a component gives its object in the physics world.
// A collider belongs to the nearest enabled RigidBody on its object or above it and moves with
// that body; with no body above it, it is static. Sizes follow the object's lossy scale.
//
// Contacts and trigger overlaps are told, after each physics step, to the components of the
// collider's object and, for a collider on a child of its body's object, also to the components
// of the body's object (see docs/physics.md).
#include <cstdint>
#include <vector>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/ShapeChecks.h"

class b2Fixture;
class b2Shape;

namespace ts {

class BodySync;
class RigidBody;
struct BodyEntry;
struct ShapeFrame;

// Receives the Box2D shapes a collider makes; each becomes one fixture.
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  virtual void Add(const b2Shape& shape) = 0;
};

class Collider : public Component, private PlacementWatch {
 public:
  ~Collider() override;

  // The authored values. Changes take effect before the next physics step or query.
  // A trigger reports overlaps (OnTriggerEnter/Leave) and does not collide.
  bool IsTrigger() const { return isTrigger; }
  void SetTrigger(bool trigger);
  float Friction() const { return friction; }
  void SetFriction(float value);
  // Restitution: 0 stops dead, 1 bounces back at full speed.
  float Bounciness() const { return bounciness; }
  void SetBounciness(float value);
  // Mass per unit of area; the body's mass is the sum of its colliders'.
  float Density() const { return density; }
  void SetDensity(float value);
  // The centre of the shape in the object's own space.
  Vec2 Offset() const { return offset; }
  void SetOffset(Vec2 value);
  // The body this collider moves with, or null for a static collider.
  RigidBody* AttachedBody() const;
  // In the world with at least one fixture (a shape scaled to nothing has none).
  bool HasShape() const { return !link_.fixtures.empty(); }
  const std::vector<b2Fixture*>& Fixtures() const { return link_.fixtures; }

  void OnActivated() override;
  void OnDeactivated() override;

  // The collider's Box2D shapes, mapped by `frame` into its body's frame.
  virtual void MakeShapes(const ShapeFrame& frame, ShapeSink& sink) = 0;

 protected:
  template <class T>
  static void DescribeCommon(TypeBuilder<T>& t) {
    t.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .Field("friction", static_cast<float T::*>(&Collider::friction), CheckNotNegative)
        .Field("bounciness", static_cast<float T::*>(&Collider::bounciness), CheckNotNegative)
        .Field("density", static_cast<float T::*>(&Collider::density), CheckNotNegative)
        .Field("offset", static_cast<Vec2 T::*>(&Collider::offset));
  }
  // Whether the shape's own values differ from those last built, and remembering them.
  virtual bool ShapeValuesChanged() const = 0;
  virtual void RememberShapeValues() = 0;
  // Tells the world that a value changed; every setter of a shape value calls it.
  void MarkChanged();

  // Set through the setters, which tell the world.
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0.0f;
  float density = 1.0f;
  Vec2 offset;

 private:
  friend class BodySync;
  friend class PhysicsWorld;  // the queries read the attach order
  friend class ContactTracker;
  friend class TriggerTracker;

  // Watched only while the collider sits below its body's object: a move in between changes the
  // shape in the body's frame.
  void PlacementChanged() override;

  // What the world keeps about this collider while it is in the world.
  struct Link {
    BodySync* sync = nullptr;    // in a world
    std::uint64_t serial = 0;    // attach order within the world: the stable order of events
    BodyEntry* owner = nullptr;  // the body holding the fixtures
    std::vector<b2Fixture*> fixtures;
    bool needsBuild = true;
    bool marked = false;                // in the world's list of colliders to look at next sync
    bool watching = false;              // watching its object's placement
    std::uint64_t attachOrder = 0;      // its place in the world's list of colliders
    std::size_t slot = 0;               // its index in that list
    std::uint64_t relativeVersion = 0;  // placement versions between the object and its body
    Vec2 builtOffset;
    bool appliedTrigger = false;
    float appliedFriction = 0.0f, appliedBounciness = 0.0f, appliedDensity = 0.0f;
  };
  Link link_;
};

}  // namespace ts
