/*
 * Counts Box2D's fixture contacts per collider pair and queues one begin and one end event for
 * each touch. BeginContact and EndContact find the colliders through the fixtures' user data and
 * keep a Pair in pairs_, keyed by both serials. What the last end does depends on mode_: it queues
 * an event, marks the pair suspended, or drops it. SettleSuspended has to run after the step,
 * because contacts that Box2D makes again during the step clear the mark first. suspendedCount_
 * follows the number of marked pairs, so settling and dropping can return early when it is zero.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BodyEntry.h"
#include "engine/physics/detail/Box2DConvert.h"
#include "engine/physics/detail/PhysicsEvents.h"

namespace ts {
namespace {

// The user data holds the collider's address as an integer; zero comes back as null, and the
// listener skips such fixtures.
Collider* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

GameObject* BodyObjectOf(const Collider& c, BodyEntry* owner) {
  return owner && owner->object != &c.Object() ? owner->object : nullptr;
}

// Whether two fixture children touch, by the same manifold functions Box2D's contacts use.
bool ChildrenTouch(const b2Fixture* fa, int32 ia, const b2Fixture* fb, int32 ib) {
  const b2Shape* sa = fa->GetShape();
  const b2Shape* sb = fb->GetShape();
  b2Transform xa = fa->GetBody()->GetTransform();
  b2Transform xb = fb->GetBody()->GetTransform();
  // The manifold functions exist for one argument order only. Shape types number circle 0, polygon
  // 2 and chain 3, so a circle against a chain ends with the chain in sa. Child index and
  // transform must swap along with their shape.
  if (sa->GetType() < sb->GetType()) {  // Box2D's order: chains, polygons, then circles
    std::swap(sa, sb);
    std::swap(ia, ib);
    std::swap(xa, xb);
  }
  b2Manifold m;
  // b2Manifold does not initialise its count, and chain against chain calls no function below, so
  // this zero is what makes that case report no touch.
  m.pointCount = 0;
  const bool circleB = sb->GetType() == b2Shape::e_circle;
  const bool polygonB = sb->GetType() == b2Shape::e_polygon;
  auto asCircle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
  auto asPolygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
  switch (sa->GetType()) {
    case b2Shape::e_circle:
      b2CollideCircles(&m, asCircle(sa), xa, asCircle(sb), xb);
      break;
    case b2Shape::e_polygon:
      if (circleB)
        b2CollidePolygonAndCircle(&m, asPolygon(sa), xa, asCircle(sb), xb);
      else
        b2CollidePolygons(&m, asPolygon(sa), xa, asPolygon(sb), xb);
      break;
    case b2Shape::e_chain: {
      b2EdgeShape edge;
      static_cast<const b2ChainShape*>(sa)->GetChildEdge(&edge, ia);
      if (circleB)
        b2CollideEdgeAndCircle(&m, &edge, xa, asCircle(sb), xb);
      else if (polygonB)
        b2CollideEdgeAndPolygon(&m, &edge, xa, asPolygon(sb), xb);
      break;
    }
    case b2Shape::e_edge:
    case b2Shape::e_typeCount:
      break;
  }
  return m.pointCount > 0;
}

bool CollidersTouch(const Collider& a, const Collider& b) {
  for (const b2Fixture* fa : a.Fixtures())
    for (const b2Fixture* fb : b.Fixtures()) {
      // Box2D makes no contacts between fixtures of one body, so colliders that have come to share
      // a body count as apart.
      if (fa->GetBody() == fb->GetBody()) return false;
      for (int32 ia = 0; ia < fa->GetShape()->GetChildCount(); ++ia)
        for (int32 ib = 0; ib < fb->GetShape()->GetChildCount(); ++ib)
          if (ChildrenTouch(fa, ia, fb, ib)) return true;
    }
  return false;
}

// The velocity of b's body minus a's at the contact's point (the middle of its points).
Vec2 RelativeVelocity(b2Contact* contact, b2Fixture* fa, b2Fixture* fb) {
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  // Stays the reference point when the manifold has no points, as with sensor contacts, and avoids
  // dividing by zero.
  b2Vec2 point = ba->GetWorldCenter();
  const int32 n = contact->GetManifold()->pointCount;
  if (n > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    point = wm.points[0];
    for (int32 i = 1; i < n; ++i) point += wm.points[i];
    point *= 1.0f / static_cast<float>(n);
  }
  return FromB2(bb->GetLinearVelocityFromWorldPoint(point) -
                ba->GetLinearVelocityFromWorldPoint(point));
}

}  // namespace

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* ca = ColliderOf(fa);
  Collider* cb = ColliderOf(fb);
  if (!ca || !cb || ca == cb) return;
  // Box2D may name either fixture A, so ordering by serial gives the pair one key and fixed lo and
  // hi sides.
  const bool aIsLo = ca->link_.serial < cb->link_.serial;
  Collider* lo = aIsLo ? ca : cb;
  Collider* hi = aIsLo ? cb : ca;
  Pair& pair = pairs_[{lo->link_.serial, hi->link_.serial}];
  pair.lo = lo;
  pair.hi = hi;
  // Only the step from 0 to 1 is a begin. If two parts of one polygon touch the same box, the
  // count goes 1, 2 and the second contact returns here.
  if (++pair.touching != 1) return;
  if (pair.suspended) {  // the same pair again after a rebuild: it never stopped touching
    pair.suspended = false;
    --suspendedCount_;
    return;
  }
  const Vec2 bFromA = RelativeVelocity(contact, fa, fb);
  // With A at rest and B moving at (3, 0), bFromA is (3, 0); if A is hi, the stored value becomes
  // (-3, 0).
  pair.velocityOfHiFromLo = aIsLo ? bFromA : bFromA * -1.0f;
  if (mode_ == Mode::Silent) return;
  queue_.Push({PhysicsEventKind::ContactBegin, lo, hi, BodyObjectOf(*lo, lo->link_.owner),
               BodyObjectOf(*hi, hi->link_.owner), pair.velocityOfHiFromLo});
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider* ca = ColliderOf(contact->GetFixtureA());
  Collider* cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  const Key key = ca->link_.serial < cb->link_.serial ? Key{ca->link_.serial, cb->link_.serial}
                                                      : Key{cb->link_.serial, ca->link_.serial};
  auto it = pairs_.find(key);
  // Pairs that were never recorded or are already dropped have no entry, and earlier ends of
  // several just lower the count.
  if (it == pairs_.end() || --it->second.touching > 0) return;
  switch (mode_) {
    case Mode::Report:
      QueueEnd(it->second);
      pairs_.erase(it);
      break;
    case Mode::Suspend:
      if (!it->second.suspended) ++suspendedCount_;
      // The entry stays with a count of 0, so Touching still says yes and the next begin brings it
      // back to 1.
      it->second.suspended = true;
      break;
    case Mode::Silent:
      if (it->second.suspended) --suspendedCount_;
      pairs_.erase(it);
      break;
  }
}

void ContactTracker::QueueEnd(const Pair& pair) {
  // Sends the velocity stored at the begin, while the body objects are looked up now. Callers
  // erase the pair only afterwards, since it is passed by reference.
  queue_.Push({PhysicsEventKind::ContactEnd, pair.lo, pair.hi,
               BodyObjectOf(*pair.lo, pair.lo->link_.owner),
               BodyObjectOf(*pair.hi, pair.hi->link_.owner), pair.velocityOfHiFromLo});
}

void ContactTracker::SettleSuspended() {
  if (suspendedCount_ == 0) return;
  // QueueEnd only pushes to the queue and runs no handlers, so pairs_ changes here through erase
  // alone, which returns the next valid iterator.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& pair = it->second;
    // A sleeping pair is not re-evaluated by Box2D; its shapes tell whether it still touches.
    if (!pair.suspended || CollidersTouch(*pair.lo, *pair.hi)) {
      ++it;
      continue;
    }
    QueueEnd(pair);
    --suspendedCount_;
    it = pairs_.erase(it);
  }
}

void ContactTracker::DropPairsOf(const Collider& collider, bool report) {
  if (suspendedCount_ == 0) return;  // touching pairs were ended by Box2D as the fixtures went
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const Pair& pair = it->second;
    if (pair.lo != &collider && pair.hi != &collider) {
      ++it;
      continue;
    }
    if (pair.suspended) --suspendedCount_;
    if (report) QueueEnd(pair);
    it = pairs_.erase(it);
  }
}

bool ContactTracker::Touching(const Collider& a, const Collider& b) const {
  const std::uint64_t sa = a.link_.serial, sb = b.link_.serial;
  return pairs_.count(sa < sb ? Key{sa, sb} : Key{sb, sa}) > 0;
}

}  // namespace ts
