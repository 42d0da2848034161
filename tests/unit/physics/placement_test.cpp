// Placement sync between objects and bodies, hierarchies of colliders and bodies, scale, and
// the repeatability of runs.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>

#include "engine/physics/detail/Box2DConvert.h"
#include "engine/tween/Tweens.h"
#include "tests/unit/physics/PhysicsKit.h"

namespace ts::testing {
namespace {

// Starting from a sleeping body matters: Box2D does not step a sleeping body, so a placement that
// was merely copied, without waking it, would leave the box hanging at the new spot.
TEST(PlacementSync, APlacementSetByCodeTeleportsTheBodyBeforeTheNextStep) {
  PhysicsTestWorld w;
  w.MakeFloor();
  GameObject& box = w.MakeBox("Box", {0.0f, 0.5f}, {1, 1}, BodyKind::Dynamic);
  auto& rb = *box.GetComponent<RigidBody>();
  // 60 steps are 1.2 s, enough for a box made at its resting height to be put to sleep.
  w.Steps(60);
  ASSERT_TRUE(rb.IsSleeping());
  // Moved up and turned by code: it wakes and falls from there, turned as set.
  box.SetPosition({3.0f, 4.0f, 0.5f});
  box.SetRotation(30.0f);
  w.Steps(1);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_EQ(box.Position().x, 3.0f);
  // One step from rest gives a speed of 9.81 * 0.02 and then moves by that speed * 0.02, so the
  // box has dropped about 0.0039 from y = 4. A speed left over from before the teleport would show
  // here.
  EXPECT_NEAR(box.Position().y, 4.0f - 9.81f * 0.02f * 0.02f, 1e-5f);
  EXPECT_EQ(box.Position().z, 0.5f) << "depth is the object's own";
  EXPECT_NEAR(box.Rotation(), 30.0f, 1e-4f);
  w.Steps(150);
  // The box was dropped tilted by 30 degrees, so a centre at 0.5 means it has rolled flat onto one
  // of its sides.
  EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
}

// Checks both ways a child's body can be moved: by its own local position and by its parent. The
// expected points are the box's centre worked out by hand, and each query must find exactly one
// collider there.
TEST(PlacementSync, AChildWithItsOwnBodyFollowsItsLocalPlacementAndItsParent) {
  PhysicsTestWorld w;
  GameObject& holder = w.E().CreateObject("Holder");
  holder.SetPosition({10.0f, 0.0f, 0.0f});
  GameObject& child = w.MakeBox("Child", {0.0f, 0.0f}, {1, 1}, BodyKind::Kinematic);
  // With false the local placement is kept and the world placement changes, so the child's local
  // (0, 2) set next lands at (10, 2) in the world.
  child.SetParent(&holder, false);
  child.SetLocalPosition({0.0f, 2.0f, 0.0f});
  w.Steps(1);
  EXPECT_EQ(w.physics.OverlapPoint({10.0f, 2.0f}).size(), 1u);
  child.SetLocalPosition({1.0f, 2.0f, 0.0f});
  // No step lies between the change and this query: the query itself has to bring Box2D up to date
  // before it looks.
  EXPECT_EQ(w.physics.OverlapPoint({11.0f, 2.0f}).size(), 1u) << "set by its local position";
  holder.SetPosition({-10.0f, 0.0f, 0.0f});
  holder.SetRotation(90.0f);
  w.Steps(1);
  // Turned by 90 degrees, the local (1, 2) becomes (-2, 1); added to the holder at (-10, 0) this
  // gives (-12, 1).
  EXPECT_EQ(w.physics.OverlapPoint({-12.0f, 1.0f}).size(), 1u) << "carried by its parent";
  EXPECT_NEAR(child.Position().x, -12.0f, 1e-5f);
  // The comparison is exact on purpose. Turning the body's world placement back into a local one
  // through the rotated holder could leave rounding errors, which would pile up if it were done
  // after every step.
  EXPECT_EQ(child.LocalPosition(), (Vec3{1.0f, 2.0f, 0.0f}))
      << "a kinematic body at rest writes nothing back";
}

// The head of an extending block: a kinematic child raised by its local position each frame.
TEST(PlacementSync, AHeadRaisedByItsLocalPositionPushesABoxRestingOnItUpwards) {
  PhysicsTestWorld w;
  // The parts are stacked without gaps: the block's top is at 0.5, the head covers 0.5 to 0.9, and
  // the box's centre at 1.4 puts its underside at 0.9.
  GameObject& block = w.MakeBox("Block", {0.0f, 0.0f}, {1, 1}, BodyKind::Static);
  GameObject& head = w.MakeBox("Head", {0.0f, 0.0f}, {1, 0.4f}, BodyKind::Kinematic);
  head.SetParent(&block, false);
  head.SetLocalPosition({0.0f, 0.7f, 0.0f});  // top at 0.9
  GameObject& box = w.MakeBox("Box", {0.0f, 1.4f}, {1, 1}, BodyKind::Dynamic);
  w.Frames(90);
  ASSERT_TRUE(box.GetComponent<RigidBody>()->IsSleeping());
  // The rise is measured from where the box really settled, so the small gap or overlap Box2D
  // leaves between resting shapes does not count against the tolerance at the end.
  const float restY = box.Position().y;
  EXPECT_NEAR(restY, 1.4f, 0.02f);
  for (int frame = 1; frame <= 72; ++frame) {  // 1.2 units at 1 unit per second
    // The height is worked out from the frame number instead of being added up, so no rounding
    // error gathers: frame 72 gives 0.7 + 72 / 60 = 1.9.
    head.SetLocalPosition({0.0f, 0.7f + static_cast<float>(frame) / 60.0f, 0.0f});
    w.Frames(1);
  }
  // The head stands still now; these frames let the box settle on it, since it may still carry the
  // upward speed of the push.
  w.Frames(30);
  EXPECT_NEAR(box.Position().y, restY + 1.2f, 0.03f);
  EXPECT_NEAR(box.Position().x, 0.0f, 0.01f);
  // The block sits unrotated at the origin, so the head's world height equals its local one.
  // Equality shows that the weight of the box has not pressed the kinematic head down.
  EXPECT_EQ(head.Position().y, 0.7f + 1.2f);
}

// Builds Body > Arm > Rider, where Arm has a collider but no body and Rider has both. The arm's
// shape must therefore hang on Body's rigid body, while the rider's shape stays on its own.
TEST(Hierarchy, CollidersBelongToTheNearestBodyAboveThem) {
  PhysicsTestWorld w;
  w.MakeFloor();
  GameObject& body = w.MakeBox("Body", {0.0f, 3.0f}, {1, 1}, BodyKind::Dynamic);
  EventLog& bodyLog = PhysicsTestWorld::LogOn(body);
  GameObject& arm = w.E().CreateObject("Arm", &body);
  // The arm covers x from 0.5 to 2.5 beside the body's box. The shared centre of mass is at 0.4 *
  // 1.5 / 1.4, about 0.43, just inside the box's edge at 0.5, so little is needed to tip the arm
  // onto the floor.
  arm.SetLocalPosition({1.5f, 0.0f, 0.0f});
  auto& armCollider = arm.AddComponent<BoxCollider>();
  armCollider.SetSize({2.0f, 0.2f});
  EventLog& armLog = PhysicsTestWorld::LogOn(arm);
  GameObject& rider = w.MakeBox("Rider", {0.0f, 0.0f}, {0.2f, 0.2f}, BodyKind::Dynamic);
  rider.SetParent(&arm, false);
  // In the world this is (1.5 + 0.5, 3 + 2) = (2, 5), above the outer half of the arm.
  rider.SetLocalPosition({0.5f, 2.0f, 0.0f});

  // The owner of a collider is asked for before the first step, so the answer must not depend on
  // Box2D having been brought up to date by a step.
  EXPECT_EQ(armCollider.AttachedBody(), body.GetComponent<RigidBody>());
  EXPECT_EQ(rider.GetComponent<Collider>()->AttachedBody(), rider.GetComponent<RigidBody>());
  EXPECT_EQ(w.E().FindObject("Floor")->GetComponent<Collider>()->AttachedBody(), nullptr);
  w.Steps(1);
  // The areas are 1 * 1 for the box and 2 * 0.2 for the arm, at density 1. The rider's 0.04 must
  // not be in the sum, although its object is below this body too.
  EXPECT_FLOAT_EQ(body.GetComponent<RigidBody>()->Mass(), 1.0f + 0.4f)
      << "the arm adds its mass to the body";

  w.Steps(150);
  // The arm's shape went where the body took it.
  const auto atArm = w.physics.OverlapPoint(arm.Position().XY());
  EXPECT_NE(std::find(atArm.begin(), atArm.end(), &armCollider), atArm.end());
  // A contact of the arm is heard on the arm's object and on its body's object, naming the arm.
  auto heard = [&](const EventLog& log, const char* other) {
    // The collider has to be compared as well: the body's own box also touches things, and its
    // entries in the body's log would otherwise pass for contacts of the arm.
    for (auto& e : log.entries)
      if (e.kind == "begin" && e.collider == &armCollider && e.otherObject->Name() == other)
        return true;
    return false;
  };
  EXPECT_TRUE(heard(armLog, "Floor"));
  EXPECT_TRUE(heard(bodyLog, "Floor"));
  // The rider has a body of its own, so it lands on the arm rather than being part of it.
  EXPECT_TRUE(heard(armLog, "Rider"));
}

// Takes one collider from static to dynamic and back by adding a body and then disabling it. The
// collider itself is never touched, so it has to follow the change of owner by itself.
TEST(Hierarchy, ABodyAddedLaterTakesOverTheStaticCollidersBelowIt) {
  PhysicsTestWorld w;
  w.MakeFloor();
  GameObject& crate = w.MakeBox("Crate", {0.0f, 3.0f}, {1, 1}, BodyKind::Static);
  w.Steps(10);
  EXPECT_EQ(crate.Position().y, 3.0f);
  auto& rb = crate.AddComponent<RigidBody>();
  w.Steps(100);
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.02f);
  rb.SetEnabled(false);  // static again, where it is
  const Vec3 at = crate.Position();
  w.Steps(10);
  EXPECT_EQ(crate.Position(), at);
  EXPECT_EQ(crate.GetComponent<Collider>()->AttachedBody(), nullptr);
  // Exactly one hit means the shape was moved over and not doubled: neither a copy on the disabled
  // body nor a missing static one would pass.
  EXPECT_EQ(w.physics.OverlapPoint(at.XY()).size(), 1u);
}

// Scales for a parent and its child, with one world point that the scaled box must cover and one
// it must not. The points lie close to the scaled edges, so a scale that is ignored or applied to
// the wrong axis is caught.
struct ScaleCase {
  const char* name;
  Vec3 parentScale;
  Vec3 childScale;
  Vec2 inside;
  Vec2 outside;
};

class Scale : public ::testing::TestWithParam<ScaleCase> {};

// Both objects sit unrotated at the origin, so the lossy scale is the product of the two. For
// "Inherited", (2, 1) times (1, 3) is (2, 3): x runs from 0 to 2 and y from -1.5 to 1.5. For
// "Mirrored", x runs from -1 to 0.
TEST_P(Scale, ShapesFollowTheLossyScale) {
  const ScaleCase& c = GetParam();
  PhysicsTestWorld w;
  GameObject& parent = w.E().CreateObject("Parent");
  parent.SetLocalScale(c.parentScale);
  GameObject& child = w.E().CreateObject("Child", &parent);
  child.SetLocalScale(c.childScale);
  auto& box = child.AddComponent<BoxCollider>();
  box.SetOffset({0.5f, 0.0f});  // the offset scales too
  w.Steps(1);
  EXPECT_EQ(w.physics.OverlapPoint(c.inside).size(), 1u);
  EXPECT_TRUE(w.physics.OverlapPoint(c.outside).empty());
  // A scale set by code later rebuilds the shape.
  parent.SetLocalScale({1.0f, 1.0f, 1.0f});
  child.SetLocalScale({1.0f, 1.0f, 1.0f});
  // These points tell the new shape from the old ones without a step in between: (1.1, 0) was
  // covered under "Own" and "Inherited", and (0.9, 0.4) was not under "Mirrored".
  EXPECT_EQ(w.physics.OverlapPoint({0.9f, 0.4f}).size(), 1u);
  EXPECT_TRUE(w.physics.OverlapPoint({1.1f, 0.0f}).empty());
}

// The box covers x in [0, 1] and y in [-0.5, 0.5] before scaling.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scale,
    ::testing::Values(ScaleCase{"Own", {1, 1, 1}, {2, 3, 1}, {1.9f, 1.4f}, {2.1f, 0.0f}},
                      ScaleCase{"Inherited", {2, 1, 1}, {1, 3, 1}, {1.9f, -1.4f}, {0.0f, 1.6f}},
                      ScaleCase{"Mirrored", {-1, 1, 1}, {1, 1, 1}, {-0.9f, 0.0f}, {0.5f, 0.0f}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// A circle cannot become an ellipse, so one factor has to serve both axes: 0.5 * max(0.5, 3) =
// 1.5. The points are taken along x, the axis with the small scale, where using each axis's own
// scale would give only 0.25.
TEST(Scale, ACircleGrowsWithTheLargerAxis) {
  PhysicsTestWorld w;
  GameObject& o = w.E().CreateObject("Ball");
  o.SetLocalScale({0.5f, 3.0f, 1.0f});
  o.AddComponent<CircleCollider>().SetRadius(0.5f);
  EXPECT_EQ(w.physics.OverlapPoint({1.4f, 0.0f}).size(), 1u);
  EXPECT_TRUE(w.physics.OverlapPoint({1.6f, 0.0f}).empty());
}

// Placements of every object after a run of the scene, as raw bits.
std::vector<std::uint32_t> RunScene(int steps) {
  // The world is built anew in each call, so two runs have no state in common.
  PhysicsTestWorld w;
  w.Write("scenes/Pile.json", R"({"objects": [
    {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider", "size": [30, 1]}]},
    {"name": "Slope", "components": [{"type": "EdgeCollider", "points": [[-15, 8], [-6, 2], [-3, 1.5]]}]},
    {"name": "Lock", "position": [4, 3], "rotation": 20,
     "components": [{"type": "RigidBody", "freezeAll": true}, {"type": "BoxCollider", "size": [3, 0.5]}]}
  ]})");
  w.E().LoadScene("Pile", LoadMode::Single);
  // 40 pieces in five rows of eight, from x = -12 to 4.1 and y = 4 to 10.8, with three kinds of
  // shape in turn and uneven starting angles. Every value comes from i alone, so each run starts
  // the same.
  for (int i = 0; i < 40; ++i) {
    const float x = -12.0f + static_cast<float>(i % 8) * 2.3f;
    const float y = 4.0f + static_cast<float>(i / 8) * 1.7f;
    GameObject& o = w.Make("Piece" + std::to_string(i), {x, y}, BodyKind::Dynamic);
    o.SetRotation(static_cast<float>(i * 17 % 90));
    if (i % 3 == 0)
      o.AddComponent<CircleCollider>().SetRadius(0.4f);
    else if (i % 3 == 1)
      o.AddComponent<BoxCollider>().SetSize({1.2f, 0.6f});
    else
      o.AddComponent<PolygonCollider>().SetPoints({{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.4f}, {0, 1}});
    if (i == 10) o.GetComponent<RigidBody>()->SetVelocity({3.0f, 2.0f});
  }
  w.Steps(steps);
  std::vector<std::uint32_t> bits;
  // The result has three values per object and no names, so comparing two runs relies on the
  // objects being listed in the same order in both.
  for (auto& o : w.E().Objects()) {
    const Vec3 p = o->Position();
    // Bits are stricter than comparing floats: 0 and -0 count as different, and a NaN matches
    // itself if its bits are the same.
    for (float f : {p.x, p.y, o->Rotation()}) bits.push_back(std::bit_cast<std::uint32_t>(f));
  }
  return bits;
}

// Each step brings Box2D up to date only with what changed since the last one; every kind of
// change below must reach Box2D in the step that follows it, even for a body that sleeps. What
// the step gave Box2D is read from Box2D itself (a query would bring it up to date first).
struct Marked {
  // Members are initialised in the order they are declared, so the world must stay first, the box
  // before the arm, and the arm before its collider.
  PhysicsTestWorld w;
  GameObject& floor = w.MakeFloor();
  GameObject& box = w.MakeBox("Box", {0.0f, 0.5f}, {1, 1}, BodyKind::Dynamic);
  GameObject& holder = w.E().CreateObject("Holder");
  GameObject& probe = w.MakeBox("Probe", {6.0f, 3.0f}, {1, 1}, BodyKind::Kinematic);
  GameObject& arm = w.E().CreateObject("Arm", &box);
  BoxCollider& armCollider = arm.AddComponent<BoxCollider>();

  Marked() {
    InstallTweens(w.E());
    // The holder is at the origin, so the probe's local position is (6, 3), the value the cases
    // below reckon with.
    probe.SetParent(&holder);
    // The arm's 0.5 square covers y from 0 to 0.5 and so lies wholly inside the box. It adds 0.25
    // to the mass but does not change how the box rests.
    arm.SetLocalPosition({0.0f, 0.25f, 0.0f});
    armCollider.SetSize({0.5f, 0.5f});
    // Lets the box fall asleep and uses up the changes made while building, so that a case's own
    // change is what the next step has to pick up.
    w.Steps(60);
  }
  // Where Box2D has the body of an object, and the box around a collider's shapes.
  static Vec2 BodyAt(const GameObject& o) {
    return FromB2(o.GetComponent<RigidBody>()->Box2DBody()->GetPosition());
  }
  static b2AABB ShapeBox(const Collider& c) {
    // Starts inside out, so the first shape replaces it entirely; a collider without fixtures
    // gives back this inverted box. Only child 0 of each shape is read, which is the whole of a
    // polygon or circle but just one edge of a chain.
    b2AABB all{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const b2Fixture* f : c.Fixtures()) {
      b2AABB one;
      f->GetShape()->ComputeAABB(&one, f->GetBody()->GetTransform(), 0);
      all.Combine(one);
    }
    return all;
  }
  // Box2D rounds polygons by its skin on every side.
  static float Width(const b2AABB& b) {
    // Gives the collider's own width only while it stands upright, as the bounds of a turned box
    // are wider.
    return b.upperBound.x - b.lowerBound.x - 2.0f * b2_polygonRadius;
  }
};

// A change may step the world itself where a case needs an earlier state to have reached Box2D
// first. The lambdas share nothing but the Marked they are given.
struct MarkCase {
  const char* name;
  std::function<void(Marked&)> change;  // made while the box sleeps; one step follows
  std::function<void(Marked&)> check;
};

// GoogleTest finds this by the type's namespace. Without it a failing case would be printed as raw
// bytes of the struct.
void PrintTo(const MarkCase& c, std::ostream* os) {
  *os << c.name;
}

class Marking : public ::testing::TestWithParam<MarkCase> {};

TEST_P(Marking, AChangeReachesBox2DInTheNextStep) {
  Marked m;
  // An awake box could hide a missing mark, since it is stepped and written back anyway, so the
  // case stops here if the box is not asleep.
  ASSERT_TRUE(m.box.GetComponent<RigidBody>()->IsSleeping());
  GetParam().change(m);
  m.w.Steps(1);
  GetParam().check(m);
}

INSTANTIATE_TEST_SUITE_P(
    PlacementSync, Marking,
    ::testing::Values(
        MarkCase{"ParentMoved",
                 [](Marked& m) {
                   m.holder.SetPosition({-4.0f, 1.0f, 0.0f});
                   m.holder.SetRotation(90.0f);
                 },
                 [](Marked& m) {
                   // Turned by 90 degrees, the probe's local (6, 3) becomes (-3, 6); with the
                   // holder at (-4, 1) that is (-7, 7).
                   EXPECT_NEAR(Marked::BodyAt(m.probe).x, -7.0f, 1e-5f);
                   EXPECT_NEAR(Marked::BodyAt(m.probe).y, 7.0f, 1e-5f);
                   EXPECT_NEAR(m.probe.GetComponent<RigidBody>()->Box2DBody()->GetAngle(),
                               90.0f * kDegToRad, 1e-5f);
                 }},
        MarkCase{"ReparentedUnderAMovedObject",
                 [](Marked& m) {
                   // The new parent is in place before the probe is hung on it, so the change of
                   // parent is the only sign that the probe's body has to move.
                   GameObject& raised = m.w.E().CreateObject("Raised");
                   raised.SetPosition({0.0f, 2.0f, 0.0f});
                   m.probe.SetParent(&raised, false);  // keeps (6, 3) as its local position
                 },
                 [](Marked& m) {
                   EXPECT_EQ(Marked::BodyAt(m.probe), (Vec2{6.0f, 5.0f}));
                 }},
        MarkCase{"FrictionChangedWhileAsleep",
                 [](Marked& m) { m.box.GetComponent<BoxCollider>()->SetFriction(0.9f); },
                 [](Marked& m) {
                   EXPECT_EQ(m.box.GetComponent<BoxCollider>()->Fixtures()[0]->GetFriction(), 0.9f);
                 }},
        MarkCase{"GravityTurnedOverWhileAsleep",
                 [](Marked& m) { m.box.GetComponent<RigidBody>()->SetGravityScale(-1.0f); },
                 [](Marked& m) {
                   // With the step already made this is ten steps of rising, about 9.81 * 0.0004 *
                   // 55 = 0.22, so the box should be near 0.72. Left asleep, it would still be at
                   // 0.5.
                   m.w.Steps(9);
                   EXPECT_GT(m.box.Position().y, 0.6f);
                 }},
        MarkCase{"DensityChangedWhileAsleep",
                 [](Marked& m) { m.box.GetComponent<BoxCollider>()->SetDensity(3.0f); },
                 [](Marked& m) {
                   // Box2D does not work out a body's mass again when a fixture's density changes
                   // unless it is told to. The box now gives 3 * 1 and the arm, still at density
                   // 1, gives 0.25.
                   EXPECT_NEAR(m.box.GetComponent<RigidBody>()->Box2DBody()->GetMass(),
                               3.0f + 0.25f, 1e-5f);
                 }},
        MarkCase{"ColliderResized",
                 [](Marked& m) {
                   m.box.GetComponent<BoxCollider>()->SetSize({2.0f, 1.0f});
                 },
                 [](Marked& m) {
                   EXPECT_NEAR(Marked::Width(Marked::ShapeBox(*m.box.GetComponent<BoxCollider>())),
                               2.0f, 1e-4f);
                 }},
        MarkCase{"ObjectScaled",
                 [](Marked& m) {
                   m.box.SetLocalScale({1.5f, 1.0f, 1.0f});
                 },
                 [](Marked& m) {
                   EXPECT_NEAR(Marked::Width(Marked::ShapeBox(*m.box.GetComponent<BoxCollider>())),
                               1.5f, 1e-4f);
                   // The scale was set on the box's object, yet the collider of its child must be
                   // rebuilt too: 0.5 * 1.5 = 0.75.
                   EXPECT_NEAR(Marked::Width(Marked::ShapeBox(m.armCollider)), 0.75f, 1e-4f);
                 }},
        MarkCase{"ChildColliderMovedOnItsBody",
                 [](Marked& m) {
                   m.arm.SetLocalPosition({0.25f, 0.25f, 0.0f});
                 },
                 [](Marked& m) {
                   const b2AABB b = Marked::ShapeBox(m.armCollider);
                   EXPECT_NEAR(0.5f * (b.lowerBound.x + b.upperBound.x), 0.25f, 1e-3f);
                 }},
        MarkCase{
            "BodyCreatedAndMovedInOneFrame",
            [](Marked& m) {
              // The body must start from the last placement set before the step, not from (0, 0),
              // where the object was when the body was added.
              GameObject& late = m.w.MakeBox("Late", {0.0f, 0.0f}, {1, 1}, BodyKind::Kinematic);
              late.SetPosition({-3.0f, 4.0f, 0.0f});
              late.SetRotation(45.0f);
            },
            [](Marked& m) {
              const GameObject& late = *m.w.E().FindObject("Late");
              EXPECT_EQ(Marked::BodyAt(late), (Vec2{-3.0f, 4.0f}));
              EXPECT_NEAR(late.GetComponent<RigidBody>()->Box2DBody()->GetAngle(),
                          45.0f * kDegToRad, 1e-6f);
            }},
        MarkCase{"KinematicBodyMovedByATween",
                 [](Marked& m) {
                   // The tween lasts 0.1 s and ten steps take 0.2 s, so it has ended at 6 + 2 = 8
                   // by the time of the check.
                   Tweens::Of(m.w.E()).MoveLocalBy(m.probe, {2.0f, 0.0f, 0.0f}, 0.1f);
                   m.w.Steps(10);
                 },
                 [](Marked& m) {
                   EXPECT_NEAR(m.probe.Position().x, 8.0f, 1e-5f);
                   EXPECT_EQ(Marked::BodyAt(m.probe), m.probe.Position().XY());
                 }},
        MarkCase{"ReEnabledWhereItWasMovedWhileInactive",
                 [](Marked& m) {
                   m.box.SetActive(false);
                   m.box.SetPosition({3.0f, 2.0f, 0.0f});
                   // This step runs while the box is out of the world. The move made before it
                   // must not be forgotten, or the box would come back at its old place.
                   m.w.Steps(1);
                   m.box.SetActive(true);
                 },
                 [](Marked& m) {
                   EXPECT_NEAR(Marked::BodyAt(m.box).x, 3.0f, 1e-5f);
                   // The wider tolerance leaves room for the first step of falling, about 0.004.
                   EXPECT_NEAR(Marked::BodyAt(m.box).y, 2.0f, 0.01f);
                   EXPECT_FALSE(m.box.GetComponent<RigidBody>()->IsSleeping());
                 }},
        MarkCase{"ColliderReEnabledAfterItsBodyMoved",
                 [](Marked& m) {
                   m.armCollider.SetEnabled(false);
                   // The steps in between keep the three changes apart: the body moves while the
                   // arm has no part in the world, so the shape has to be put on the body where
                   // that stands now.
                   m.w.Steps(1);
                   m.box.SetPosition({-2.0f, 0.5f, 0.0f});
                   m.w.Steps(1);
                   m.armCollider.SetEnabled(true);
                 },
                 [](Marked& m) {
                   const b2AABB b = Marked::ShapeBox(m.armCollider);
                   EXPECT_NEAR(0.5f * (b.lowerBound.x + b.upperBound.x), -2.0f, 1e-3f);
                 }}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// Freed without Shutdown, objects go parents first: the watches of the colliders and bodies below
// must not reach the freed parents.
TEST(PlacementSync, AnEngineFreedWithoutShutdownLeavesTheFreedParentsAlone) {
  // The engine is made by hand here so that the test can free it itself. There is nothing to
  // expect at the end: a touch of freed memory would show as a crash or in a memory checker.
  ComponentRegistry registry;
  RegisterPhysicsTestTypes(registry);
  auto engine = std::make_unique<Engine>(registry);
  InstallPhysics(*engine);
  GameObject& top = engine->CreateObject("Top");
  top.AddComponent<RigidBody>();
  top.AddComponent<BoxCollider>();
  GameObject& middle = engine->CreateObject("Middle", &top);
  middle.SetLocalPosition({1.0f, 0.0f, 0.0f});
  middle.AddComponent<BoxCollider>();
  // The chain has both kinds of dependence on parents: Middle's collider belongs to the body of
  // Top above it, and Rider has a body of its own below another one, with Post's collider hanging
  // on it.
  GameObject& rider = engine->CreateObject("Rider", &middle);
  rider.AddComponent<RigidBody>().SetKinematic(true);
  rider.AddComponent<CircleCollider>();
  GameObject& post = engine->CreateObject("Post", &rider);
  post.AddComponent<BoxCollider>();
  for (int i = 0; i < 3; ++i) engine->RunFrame(0.02f);
  engine.reset();
}

TEST(Determinism, TwoRunsOfTheSameSceneGiveBitIdenticalPlacements) {
  const auto first = RunScene(600);
  const auto second = RunScene(600);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(first, second);
  // Something must still be moving in the last step for this to hold. It keeps the test from
  // passing on a scene in which nothing happens.
  EXPECT_NE(first, RunScene(599)) << "the pile did move";
}

// Game code may change the world from any event: it runs after Box2D's step, never inside it.
TEST(EventDelivery, AWorldChangeFromAContactHandlerIsAppliedAfterTheStep) {
  // The box drops 0.5 onto the floor, and its handler then changes the world in the middle of
  // event delivery. The story in the floor's log shows whether begin and end still come in order,
  // once each.
  PhysicsTestWorld w;
  GameObject& floor = w.MakeFloor();
  EventLog& floorLog = PhysicsTestWorld::LogOn(floor);
  GameObject& box = w.MakeBox("Box", {0.0f, 1.0f}, {1, 1}, BodyKind::Dynamic);
  EventLog& boxLog = PhysicsTestWorld::LogOn(box);
  std::vector<bool> lockedInHandler;
  boxLog.onBegin = [&](const Collision& hit) {
    lockedInHandler.push_back(w.physics.Box2D().IsLocked());
    // Leave the world, put a new body in, freeze what was hit, and ask a query.
    box.SetActive(false);
    w.MakeBox("Spawned", {5.0f, 1.0f}, {1, 1}, BodyKind::Dynamic);
    // What was hit is the floor, which had no body until now. Its static collider passes to a new
    // body that would fall if the freeze did not reach Box2D before the next step.
    hit.otherObject->AddComponent<RigidBody>().SetFreezeAll(true);
    // The second entry is not a lock state: it is true when the ray cast finds nothing. The
    // handler runs once, as the box has left the world, so the list ends up with two entries.
    lockedInHandler.push_back(w.physics.RayCastAll({0.0f, 0.6f}, {}).empty());
  };
  w.Steps(60);
  EXPECT_EQ(lockedInHandler, (std::vector<bool>{false, true}));
  // The box's exit is told in the same delivery as the contact that caused it.
  EXPECT_EQ(floorLog.Story(), (std::vector<std::string>{"begin:Box", "end:Box", "begin:Spawned"}));
  EXPECT_EQ(floorLog.entries[0].frame, floorLog.entries[1].frame);
  GameObject* spawned = w.E().FindObject("Spawned");
  ASSERT_NE(spawned, nullptr);
  EXPECT_LT(spawned->Position().y, 1.0f) << "the new body falls";
  EXPECT_NEAR(spawned->Position().y, 0.5f, 0.05f) << "onto the floor, frozen by then";
  // The floor has owned a body since the contact, so an unchanged height shows that the freeze
  // held against both gravity and the landing of the spawned box.
  EXPECT_EQ(floor.Position().y, -0.5f);
}

}  // namespace
}  // namespace ts::testing
