// Ray casts and overlap queries.
#include <gtest/gtest.h>

#include <limits>

#include "tests/unit/physics/PhysicsKit.h"

namespace ts::testing {
namespace {

// Checks which colliders ray casts and overlap queries report, in what order and how far away.
// Each test fills its own PhysicsTestWorld with named objects, queries w.physics and turns the
// answer into object names through the two Names overloads. These keep the order and any repeats,
// so one expected list checks membership, order and duplicates together. The queries come right
// after the set-up or a move, with no step between, so they must see the objects as they stand at
// that moment.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (Collider* c : colliders) out.push_back(c->Object().Name());
  return out;
}

std::vector<std::string> Names(const std::vector<RayHit>& hits) {
  std::vector<std::string> out;
  for (const RayHit& h : hits) out.push_back(h.collider->Object().Name());
  return out;
}

TEST(RayCast, ZeroDirectionReportsEveryColliderContainingThePoint) {
  PhysicsTestWorld w;
  w.MakeBox("Wide", {0.0f, 0.0f}, {4, 1}, BodyKind::Static);
  w.MakeBox("Tall", {0.5f, 0.0f}, {1, 4}, BodyKind::Dynamic)
      .GetComponent<RigidBody>()
      ->SetGravityScale(0.0f);
  auto& circle = w.E().CreateObject("Circle").AddComponent<CircleCollider>();
  circle.SetOffset({0.4f, 0.0f});
  w.MakeBox("Aside", {3.0f, 0.0f}, {1, 1}, BodyKind::Static);
  // Unlimited distance, as a picking camera straight on the scene asks.
  const auto hits =
      w.physics.RayCastAll({0.6f, 0.1f}, {0.0f, 0.0f}, std::numeric_limits<float>::infinity());
  // The point (0.6, 0.1) lies within Wide (x -2 to 2), Tall (x 0 to 1) and about 0.22 from the
  // circle's centre, but left of Aside (x 2.5 to 3.5). All three hits tie at distance 0, so they
  // come in attach order.
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Wide", "Tall", "Circle"}));
  for (const RayHit& h : hits) {
    // Exact comparison also catches a NaN, which multiplying the zero direction by the infinite
    // distance would give.
    EXPECT_EQ(h.distance, 0.0f);
    EXPECT_EQ(h.point, (Vec2{0.6f, 0.1f}));
  }
  EXPECT_TRUE(w.physics.RayCastAll({10.0f, 10.0f}, {0.0f, 0.0f}).empty());
}

TEST(RayCast, CollectsEveryHitNearestFirstOncePerCollider) {
  PhysicsTestWorld w;
  // Attach order differs from the order along the ray.
  w.MakeBox("Third", {6.0f, 0.0f}, {1, 1}, BodyKind::Static);
  w.MakeBox("First", {2.0f, 0.0f}, {1, 1}, BodyKind::Static);
  // The ray passes the comb at about y 0.1, above its base: into the left arm at x 3.5, out at 4,
  // into the right arm at 4.5. Two entries must still give one hit, the nearer.
  GameObject& comb = w.Make("Second", {3.5f, -1.0f}, BodyKind::Static);  // concave: several parts
  comb.AddComponent<PolygonCollider>().SetPoints(
      {{0, 0}, {1.5f, 0}, {1.5f, 2}, {1, 2}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
  w.MakeBox("Trigger", {4.9f, 0.0f}, {0.2f, 0.2f}, BodyKind::Static, true);
  w.MakeBox("Behind", {-3.0f, 0.0f}, {1, 1}, BodyKind::Static);
  const auto hits = w.physics.RayCastAll({0.0f, 0.5f}, {1.0f, -0.1f}, 50.0f);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"First", "Second", "Trigger", "Third"}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
  // The direction (1, -0.1) is about 1.005 long, so the distance must be in world units, here
  // about 1.507, and not a multiple of the direction.
  EXPECT_NEAR(hits[0].distance, (hits[0].point - Vec2{0.0f, 0.5f}).Length(), 1e-4f);
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
  // The distance limits the ray; the direction need not be of unit length.
  EXPECT_EQ(Names(w.physics.RayCastAll({0.0f, 0.0f}, {10.0f, 0.0f}, 4.0f)),
            (std::vector<std::string>{"First", "Second"}));
}

TEST(RayCast, ARayWhoseEndRoundsBackToItsStartMeetsOnlyWhatHoldsItsOrigin) {
  PhysicsTestWorld w;
  w.MakeBox("Near", {0.0f, 0.0f}, {1, 1}, BodyKind::Static);
  // At these distances a step of the ray's reach is below a float's resolution.
  for (const Vec2 origin : {Vec2{0.0f, 1e15f}, Vec2{0.0f, -1e19f}, Vec2{3e38f, 0.0f}}) {
    // Floats near 1e15 lie about 6.7e7 apart, so 1e15 - 5 rounds back to 1e15 and the ray has no
    // length left.
    EXPECT_TRUE(w.physics.RayCastAll(origin, {0.0f, -1.0f}, 5.0f).empty()) << origin.y;
    EXPECT_TRUE(w.physics.RayCastAll(origin, {1.0f, 1.0f}).empty()) << origin.y;
  }
}

TEST(RayCast, StartingInsideAColliderHitsItAtDistanceZero) {
  PhysicsTestWorld w;
  w.MakeBox("Around", {0.0f, 0.0f}, {2, 2}, BodyKind::Static);
  w.MakeBox("Ahead", {3.0f, 0.0f}, {1, 1}, BodyKind::Static);
  const auto hits = w.physics.RayCastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Around", "Ahead"}));
  // A Box2D ray cast reports no hit on a polygon that holds its start, so Around has to be found
  // by a containment test as well.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4f);
}

TEST(RayCast, SeesPlacementsSetByCodeBeforeAnyStep) {
  PhysicsTestWorld w;
  GameObject& box = w.MakeBox("Box", {0.0f, 0.0f}, {1, 1}, BodyKind::Dynamic);
  w.Steps(1);
  // The step has already placed the body near the origin. The move changes only the object, and
  // the query has to take it over: nothing may be left at the old place.
  box.SetPosition({5.0f, 5.0f, 0.0f});
  EXPECT_TRUE(w.physics.RayCastAll({0.0f, 0.0f}, {}).empty());
  EXPECT_EQ(Names(w.physics.RayCastAll({5.0f, 5.0f}, {})), std::vector<std::string>{"Box"});
}

TEST(Overlap, PointCircleAndBoxFindWhatTheyTouchInAttachOrder) {
  PhysicsTestWorld w;
  w.MakeBox("Left", {-2.0f, 0.0f}, {1, 1}, BodyKind::Static);
  w.E().CreateObject("Middle").AddComponent<CircleCollider>().SetRadius(0.5f);
  w.MakeBox("Right", {2.0f, 0.0f}, {1, 1}, BodyKind::Frozen);
  w.E().CreateObject("Ground").AddComponent<EdgeCollider>().SetPoints({{-5, -1}, {5, -1}});
  EXPECT_EQ(Names(w.physics.OverlapPoint({0.0f, 0.0f})), std::vector<std::string>{"Middle"});
  EXPECT_TRUE(w.physics.OverlapPoint({0.0f, -1.0f}).empty()) << "a line contains no point";
  // The circle reaches from x -1.6 to -0.4, past Left's side at -1.5 and Middle's at -0.5. Ground
  // is 1 below its centre, beyond the radius of 0.6.
  EXPECT_EQ(Names(w.physics.OverlapCircle({-1.0f, 0.0f}, 0.6f)),
            (std::vector<std::string>{"Left", "Middle"}));
  // Size means full width and height: the box spans x -2.1 to 2.1 and y -0.6 to -0.4, so it just
  // reaches the sides and bottoms of all three but not Ground at -1.
  EXPECT_EQ(Names(w.physics.OverlapBox({0.0f, -0.5f}, {4.2f, 0.2f})),
            (std::vector<std::string>{"Left", "Middle", "Right"}));
  EXPECT_EQ(Names(w.physics.OverlapBox({0.0f, -0.9f}, {12.0f, 0.4f})),
            std::vector<std::string>{"Ground"});
  // Turned by 90 degrees, a long thin box above "Right" stands upright and reaches down into it.
  EXPECT_TRUE(w.physics.OverlapBox({2.0f, 1.3f}, {1.8f, 0.1f}).empty());
  // Lying flat, the box spans y 1.25 to 1.35. Upright it spans 0.4 to 2.2 and dips 0.1 below
  // Right's top at 0.5.
  EXPECT_EQ(Names(w.physics.OverlapBox({2.0f, 1.3f}, {1.8f, 0.1f}, 90.0f)),
            std::vector<std::string>{"Right"});
}

}  // namespace
}  // namespace ts::testing
