#pragma once
// The world's record of one Box2D body: a RigidBody's, or the static holder of the colliders of
// an object that has no body above it. Internal to the physics layer.
#include <box2d/b2_body.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace ts {

class Collider;
class BodySync;
class RigidBody;

// Watches its object's placement: a move marks the entry for the next sync.
struct BodyEntry final : PlacementWatch {
  BodyEntry(BodySync& s, std::uint64_t order) : sync(&s), attachOrder(order) {}
  BodyEntry(const BodyEntry&) = delete;
  BodyEntry& operator=(const BodyEntry&) = delete;
  ~BodyEntry() = default;
  void PlacementChanged() override;

  BodySync* sync;
  std::uint64_t attachOrder;       // its place in the world's list of bodies
  std::size_t slot = 0;            // its index in that list
  RigidBody* rigidBody = nullptr;  // null for a static holder
  GameObject* object = nullptr;
  b2Body* body = nullptr;  // built lazily, before the next step or query
  std::vector<Collider*> colliders;
  bool marked = false;  // in the world's list of bodies to sync next
  bool gone = false;    // left the world while marked: kept until the marked list is walked

  // Placement sync. `placed*` is the object's world placement as last given to Box2D or written
  // back from it; a different placement at the next sync was set by code and teleports the body.
  bool synced = false;
  std::uint64_t syncedVersion = 0;  // the object's placement version at that moment
  Vec2 placedPosition;
  float placedRotation = 0.0f;
  // Box2D's own placement at that moment: when it has not moved, nothing is written back.
  b2Vec2 writtenPosition{0.0f, 0.0f};
  float writtenAngle = 0.0f;
  Vec2 builtScale{1.0f, 1.0f};  // the object's lossy scale the fixtures were built for

  // A RigidBody's values as last given to Box2D, so that unchanged ones cost nothing per step.
  bool appliedKinematic = false, appliedFrozen = false;
  float appliedGravityScale = 1.0f, appliedLinearDamping = 0.0f, appliedAngularDamping = 0.0f;
};

}  // namespace ts
