#pragma once
// What the physics tells components: a contact between two colliders, and a hit of a ray cast.
#include "engine/core/Math.h"

namespace ts {

class Collider;
class GameObject;

// Handed to OnContactBegin and OnContactEnd of the components on one side of a contact.
struct Collision {
  Collider* collider = nullptr;       // this side's collider
  Collider* otherCollider = nullptr;  // the collider it touches
  GameObject* otherObject = nullptr;  // the object of otherCollider
  // The other side's velocity minus this side's, at the contact point, as it was when the contact
  // began (its length is the speed at which the two met). The end of a contact repeats it.
  Vec2 relativeVelocity;
};

struct RayHit {
  Collider* collider = nullptr;
  Vec2 point;             // where the ray enters the collider; the origin when it starts inside
  float distance = 0.0f;  // from the origin along the ray; 0 when the origin is inside
};

}  // namespace ts
