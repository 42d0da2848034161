// Ray casts and overlap queries. Each brings the world up to date first, so a query made right
// after code moved an object sees the object where the code put it.
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Box2DConvert.h"

namespace ts {
namespace {

// Reads back the collider address that Rebuild put into the fixture's user data.
Collider* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// The world reports fixtures whose bounding boxes meet the query box; TestPoint then decides on
// the real shape. Returning true keeps the search going.
struct PointCollector : b2QueryCallback {
  b2Vec2 point;
  std::vector<Collider*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->TestPoint(point)) found.push_back(ColliderOf(fixture));
    return true;
  }
};

// Queries the broad phase directly because the overlap test needs the proxy's child index, which
// b2World's own query does not pass on: a chain has one child per edge.
struct ShapeCollector {
  const b2BroadPhase* broadPhase;
  const b2Shape* shape;
  b2Transform transform;
  std::vector<Collider*> found;
  bool QueryCallback(int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    if (b2TestOverlap(shape, 0, f->GetShape(), proxy->childIndex, transform,
                      f->GetBody()->GetTransform()))
      found.push_back(ColliderOf(f));
    return true;
  }
};

// Both lists grow together, so index i means the same hit in each. Box2D reports hits in no
// particular order; the caller sorts them.
struct RayCollector : b2RayCastCallback {
  std::vector<std::pair<Collider*, b2Vec2>> points;
  std::vector<float> fractions;
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&,
                      float fraction) override {
    points.emplace_back(ColliderOf(fixture), point);
    fractions.push_back(fraction);
    return 1.0f;  // go on to the end: every hit is wanted
  }
};

}  // namespace

// A collider with several fixtures or chain edges is found once for each. Sorting by serial puts
// its repeats side by side, which unique relies on: serials 7, 3, 7 become 3, 7.
std::vector<Collider*> PhysicsWorld::InAttachOrder(std::vector<Collider*> found) {
  std::erase(found, nullptr);
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->link_.serial < b->link_.serial; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// Does not sync by itself; the public queries do that first. Triggers are found like solid
// colliders, as nothing here filters out sensors.
std::vector<Collider*> PhysicsWorld::PointQuery(Vec2 point) const {
  PointCollector collector;
  collector.point = ToB2(point);
  b2AABB box;
  box.lowerBound = collector.point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = collector.point + b2Vec2(1e-4f, 1e-4f);
  world_->QueryAABB(&collector, box);
  return InAttachOrder(std::move(collector.found));
}

std::vector<Collider*> PhysicsWorld::ShapeQuery(const b2Shape& shape,
                                                const b2Transform& transform) const {
  const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
  ShapeCollector collector{&broadPhase, &shape, transform, {}};
  b2AABB box;
  // This box only narrows the candidates; b2TestOverlap in the collector decides.
  shape.ComputeAABB(&box, transform, 0);
  broadPhase.Query(&collector, box);
  return InAttachOrder(std::move(collector.found));
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 point) {
  Sync();
  return PointQuery(point);
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec2 center, float radius) {
  Sync();
  // The negated test also catches NaN. Such a radius, like a zero, negative or infinite one,
  // leaves just the center to test.
  if (!(radius > 0.0f) || !std::isfinite(radius)) return PointQuery(center);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform at;
  at.Set(ToB2(center), 0.0f);
  return ShapeQuery(circle, at);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees) {
  Sync();
  b2PolygonShape box;
  const float minHalf = 1e-4f;  // a box of no size still tests its line or point
  // SetAsBox takes half extents, and a negative size counts by its magnitude: size (-2, 0) gives 1
  // and 1e-4.
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, minHalf),
               std::max(std::fabs(size.y) * 0.5f, minHalf));
  b2Transform at;
  at.Set(ToB2(center), angleDegrees * kDegToRad);
  return ShapeQuery(box, at);
}

std::vector<RayHit> PhysicsWorld::RayCastAll(Vec2 origin, Vec2 direction, float distance) {
  Sync();
  std::vector<RayHit> hits;
  // Colliders that contain the origin are met at once; a zero direction asks only for those.
  for (Collider* c : PointQuery(origin)) hits.push_back({c, origin, 0.0f});
  const float length = direction.Length();
  if (length > 0.0f && std::isfinite(length) && distance > 0.0f) {
    const float reach = std::min(distance, kRayReach);
    const Vec2 end = origin + direction * (reach / length);
    // Far from the world's origin a ray's end can round back to its start, and Box2D asserts on
    // a ray of no length: such a ray meets only what holds its origin.
    const float span = (ToB2(end) - ToB2(origin)).LengthSquared();
    RayCollector collector;
    if (span > 0.0f && std::isfinite(span)) world_->RayCast(&collector, ToB2(origin), ToB2(end));
    for (std::size_t i = 0; i < collector.points.size(); ++i) {
      Collider* c = collector.points[i].first;
      if (!c) continue;
      const float d = collector.fractions[i] * reach;
      auto same =
          std::find_if(hits.begin(), hits.end(), [&](const RayHit& h) { return h.collider == c; });
      if (same == hits.end())
        hits.push_back({c, FromB2(collector.points[i].second), d});
      else if (d < same->distance)
        *same = {c, FromB2(collector.points[i].second), d};
    }
  }
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : a.collider->link_.serial < b.collider->link_.serial;
  });
  return hits;
}

}  // namespace ts
