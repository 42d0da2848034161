#pragma once
// Makes its object (and the colliders on it and below it, up to another body) move under
// physics. Dynamic by default; kinematic bodies move only by their velocity or by code; a fully
// frozen body holds its place and turn while others collide with it and rest on it.
//
// A body at rest falls asleep after half a second and then reports a velocity of exactly zero.
// Velocities are in world units per second; angular velocity in degrees per second,
// counter-clockwise.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace ts {

class BodySync;
struct BodyEntry;

class RigidBody : public Component {
 public:
  ~RigidBody() override;
  static void Describe(TypeBuilder<RigidBody>& t);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);  // ignored while frozen
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  bool IsKinematic() const { return isKinematic; }
  void SetKinematic(bool kinematic);
  bool FreezeAll() const { return freezeAll; }
  void SetFreezeAll(bool frozen);
  // Take effect before the next physics step or query. Every authored field reads back beside its
  // setter, whether or not this game reads it: the engine serves any 2D game.
  float GravityScale() const { return gravityScale; }
  void SetGravityScale(float scale);
  float LinearDamping() const { return linearDamping; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angularDamping; }
  void SetAngularDamping(float damping);
  // Mass from the colliders' densities and areas; 0 until the body is in the world, and for
  // kinematic and frozen bodies.
  float Mass() const;
  bool IsSleeping() const;
  void WakeUp();
  // A force for the next physics step, or a change of momentum at once; through the centre of
  // mass. Ignored until the body is in the world.
  void AddForce(Vec2 force);
  void AddImpulse(Vec2 impulse);

  // The Box2D body, once the world has built it (before the first step after activation).
  b2Body* Box2DBody() const;

  void OnActivated() override;
  void OnDeactivated() override;

 private:
  friend class BodySync;
  void MarkChanged();  // the world applies the values at its next sync

  // Authored values; set through the setters, which tell the world.
  bool isKinematic = false;
  bool freezeAll = false;  // position on both axes and rotation frozen
  float gravityScale = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;

  BodySync* sync_ = nullptr;  // in a world
  BodyEntry* entry_ = nullptr;
  // Kept while the body is not in Box2D: given to it when it is built.
  Vec2 velocity_;
  float angularVelocity_ = 0.0f;
};

}  // namespace ts
