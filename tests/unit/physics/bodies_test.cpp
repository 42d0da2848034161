// Rigid bodies: coming to rest, impact speeds, freezing, values set before the first step.
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/unit/physics/PhysicsKit.h"

namespace ts::testing {
namespace {

struct RestCase {
  const char* name;
  std::function<void(GameObject&)> addShape;  // on a dynamic body dropped from y = 3
  bool edgeFloor;                             // the floor is an edge chain instead of a box
  float restingY;                             // where the body's origin comes to rest
};

class ComesToRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(ComesToRest, WithVelocityExactlyZero) {
  const RestCase& c = GetParam();
  PhysicsTestWorld w;
  if (c.edgeFloor) {
    w.E().CreateObject("Floor").AddComponent<EdgeCollider>().SetPoints(
        {{-20, 0}, {-5, 0}, {5, 0}, {20, 0}});
  } else {
    w.MakeFloor();
  }
  GameObject& body = w.Make("Body", {0.0f, 3.0f}, BodyKind::Dynamic);
  c.addShape(body);
  auto& rb = *body.GetComponent<RigidBody>();
  w.Steps(10);
  EXPECT_NE(rb.Velocity(), Vec2{}) << "still falling";
  w.Steps(240);
  EXPECT_TRUE(rb.IsSleeping());
  EXPECT_EQ(rb.Velocity(), Vec2{});
  EXPECT_EQ(rb.Velocity().Length(), 0.0f);
  EXPECT_EQ(rb.AngularVelocity(), 0.0f);
  // Resting on the floor's surface (Box2D keeps a skin of about a centimetre).
  EXPECT_NEAR(body.Position().y, c.restingY, 0.02f);
  // Asleep, nothing is written back: the placement holds still to the bit.
  const Vec3 before = body.Position();
  w.Steps(20);
  EXPECT_EQ(body.Position(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ComesToRest,
    ::testing::Values(
        RestCase{"Box", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, false, 0.5f},
        RestCase{"Circle", [](GameObject& o) { o.AddComponent<CircleCollider>().SetRadius(0.25f); },
                 false, 0.25f},
        RestCase{"ConcavePolygon",
                 [](GameObject& o) {  // an L standing on its foot, origin at the corner
                   o.AddComponent<PolygonCollider>().SetPoints(
                       {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
                 },
                 false, 0.0f},
        RestCase{"BoxOnEdgeTerrain", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, true,
                 0.5f}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

class ImpactSpeed : public ::testing::TestWithParam<float> {};

// Box2D integrates in steps of 0.02 s: the speed at the first touch is that of the step in which
// the box reaches the floor, up to one step of gravity (0.2 units/s) off the continuous
// sqrt(2 g h). From these heights the difference stays within 1 %.
TEST_P(ImpactSpeed, ContactBeginCarriesTheSpeedOfTheFall) {
  const float height = GetParam();
  PhysicsTestWorld w;
  EventLog& floorLog = PhysicsTestWorld::LogOn(w.MakeFloor());
  GameObject& box = w.MakeBox("Box", {0.0f, height + 0.5f}, {1, 1}, BodyKind::Dynamic);
  EventLog& boxLog = PhysicsTestWorld::LogOn(box);
  w.Steps(static_cast<int>(std::sqrt(2.0f * height / 9.81f) / 0.02f) + 20);

  const float expected = std::sqrt(2.0f * 9.81f * height);
  const EventLog::Entry* seenByFloor = floorLog.First("begin");
  const EventLog::Entry* seenByBox = boxLog.First("begin");
  ASSERT_NE(seenByFloor, nullptr);
  ASSERT_NE(seenByBox, nullptr);
  EXPECT_NEAR(seenByFloor->relativeVelocity.Length(), expected, 0.01f * expected);
  // Each side sees the other's velocity relative to its own: the box comes down onto the floor,
  // the floor comes up at the box.
  EXPECT_LT(seenByFloor->relativeVelocity.y, 0.0f);
  EXPECT_EQ(seenByBox->relativeVelocity, seenByFloor->relativeVelocity * -1.0f);
  EXPECT_EQ(seenByFloor->otherObject, &box);
  EXPECT_EQ(seenByBox->collider, box.GetComponent<Collider>());
  EXPECT_EQ(floorLog.Count("begin"), 1) << "one begin per collider pair, however it bounces";
}

INSTANTIATE_TEST_SUITE_P(Heights, ImpactSpeed, ::testing::Values(2.0f, 3.0f, 10.0f, 20.0f));

TEST(Freeze, HoldsStillWhileABoxLandsAndRestsOnIt) {
  PhysicsTestWorld w;
  GameObject& frozen = w.MakeBox("Frozen", {0.3f, 2.0f}, {6, 1}, BodyKind::Frozen);
  frozen.SetRotation(5.0f);
  EventLog& frozenLog = PhysicsTestWorld::LogOn(frozen);
  GameObject& box = w.MakeBox("Box", {0.3f, 6.0f}, {1, 1}, BodyKind::Dynamic);
  auto& frozenBody = *frozen.GetComponent<RigidBody>();
  auto& boxBody = *box.GetComponent<RigidBody>();
  w.Steps(300);
  EXPECT_EQ(frozen.Position(), (Vec3{0.3f, 2.0f, 0.0f}));
  EXPECT_EQ(frozen.Rotation(), 5.0f);
  EXPECT_EQ(frozenBody.Velocity(), Vec2{});
  EXPECT_EQ(frozenLog.Story(), std::vector<std::string>{"begin:Box"});
  // The box rests on the tilted top (friction holds it), asleep.
  EXPECT_TRUE(boxBody.IsSleeping());
  EXPECT_EQ(boxBody.Velocity(), Vec2{});
  EXPECT_GT(box.Position().y, 2.9f);
  EXPECT_LT(box.Position().y, 3.2f);
}

TEST(Freeze, SetVelocityOnAFrozenBodyIsIgnoredAndUnfreezingLetsItFall) {
  PhysicsTestWorld w;
  GameObject& box = w.MakeBox("Box", {0.0f, 5.0f}, {1, 1}, BodyKind::Dynamic);
  auto& rb = *box.GetComponent<RigidBody>();
  rb.SetFreezeAll(true);
  rb.SetVelocity({0.0f, -1.0f});
  w.Steps(20);
  EXPECT_EQ(box.Position().y, 5.0f);
  EXPECT_EQ(rb.Velocity(), Vec2{});
  rb.SetFreezeAll(false);
  w.Steps(20);  // 0.4 s of free fall: about 0.78 down
  EXPECT_LT(box.Position().y, 4.5f);
  EXPECT_LT(rb.Velocity().y, 0.0f);
}

// Freezing, unfreezing or reshaping a resting body makes Box2D drop and remake its contacts;
// to the components it is the same contact going on.
TEST(Rebuilds, KeepARestingContactWithoutEvents) {
  PhysicsTestWorld w;
  GameObject& floor = w.MakeFloor();
  EventLog& floorLog = PhysicsTestWorld::LogOn(floor);
  GameObject& box = w.MakeBox("Box", {0.0f, 0.5f}, {1, 1}, BodyKind::Dynamic);
  auto& rb = *box.GetComponent<RigidBody>();
  w.Steps(100);
  ASSERT_TRUE(rb.IsSleeping());
  ASSERT_EQ(floorLog.Story(), std::vector<std::string>{"begin:Box"});

  const std::vector<std::function<void()>> changes = {
      [&] { rb.SetFreezeAll(true); },
      [&] { rb.SetFreezeAll(false); },
      [&] {
        box.GetComponent<BoxCollider>()->SetSize({1.2f, 1.0f});
      },
      [&] {
        box.SetLocalScale({1.0f, 1.1f, 1.0f});
      },
      [&] { rb.SetKinematic(true); },
      [&] { rb.SetKinematic(false); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    w.Steps(60);
    EXPECT_EQ(floorLog.Story(), std::vector<std::string>{"begin:Box"}) << "after change " << i;
    EXPECT_TRUE(w.physics.Touching(*floor.GetComponent<Collider>(), *box.GetComponent<Collider>()))
        << "after change " << i;
  }
  // A real parting still ends it.
  box.SetPosition({0.0f, 5.0f, 0.0f});
  w.Steps(1);
  EXPECT_EQ(floorLog.Story(), (std::vector<std::string>{"begin:Box", "end:Box"}));
}

TEST(RigidBodyValues, SetBeforeTheFirstStepTakeEffectInIt) {
  PhysicsTestWorld w;
  GameObject& dropped = w.MakeBox("Dropped", {0.0f, 10.0f}, {1, 1}, BodyKind::Dynamic);
  dropped.GetComponent<RigidBody>()->SetVelocity({0.0f, -1.0f});
  EXPECT_EQ(dropped.GetComponent<RigidBody>()->Velocity(), (Vec2{0.0f, -1.0f}));
  GameObject& slider = w.MakeBox("Slider", {0.0f, 20.0f}, {1, 1}, BodyKind::Kinematic);
  slider.GetComponent<RigidBody>()->SetVelocity({2.0f, 0.0f});
  GameObject& floating = w.MakeBox("Floating", {5.0f, 20.0f}, {1, 1}, BodyKind::Dynamic);
  floating.GetComponent<RigidBody>()->SetGravityScale(0.0f);
  w.Steps(1);
  EXPECT_NEAR(dropped.GetComponent<RigidBody>()->Velocity().y, -1.0f - 9.81f * 0.02f, 1e-5f);
  EXPECT_NEAR(dropped.Position().y, 10.0f + (-1.0f - 9.81f * 0.02f) * 0.02f, 1e-5f);
  w.Steps(49);  // one second in all
  EXPECT_NEAR(slider.Position().x, 2.0f, 1e-4f);
  EXPECT_EQ(slider.Position().y, 20.0f) << "kinematic bodies feel no gravity";
  EXPECT_EQ(floating.Position(), (Vec3{5.0f, 20.0f, 0.0f}));
}

TEST(RigidBodyValues, MassFollowsDensityAndArea) {
  PhysicsTestWorld w;
  GameObject& box = w.MakeBox("Box", {0.0f, 0.0f}, {2, 1}, BodyKind::Dynamic);
  box.GetComponent<BoxCollider>()->SetDensity(3.0f);
  auto& circle = box.AddComponent<CircleCollider>();
  circle.SetRadius(0.5f);
  circle.SetOffset({0.0f, 2.0f});
  w.physics.Sync();
  EXPECT_NEAR(box.GetComponent<RigidBody>()->Mass(), 3.0f * 2.0f + 3.14159265f * 0.25f, 1e-4f);
}

// Write-back looks only at bodies that may have moved; every object must still sit where its
// body is after every step: while falling, on the step a body falls asleep, and after other bodies
// leave the world (some awake, some asleep).
TEST(WriteBack, ObjectsMatchTheirBodiesAfterEveryStep) {
  PhysicsTestWorld w;
  w.MakeFloor();
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 9; ++i)
    boxes.push_back(
        &w.MakeBox("Box" + std::to_string(i),
                   {1.5f * static_cast<float>(i % 3), 0.5f + 1.1f * static_cast<float>(i / 3)},
                   {1, 1}, BodyKind::Dynamic));
  int fellAsleep = 0;
  std::vector<bool> wasSleeping(boxes.size(), false);
  for (int step = 0; step < 400; ++step) {
    if (step == 20) w.E().Destroy(*boxes[8]);   // awake, high in the stack
    if (step == 300) w.E().Destroy(*boxes[0]);  // asleep by then, at the bottom
    w.Steps(1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if ((i == 8 && step >= 20) || (i == 0 && step >= 300)) continue;
      const auto& rb = *boxes[i]->GetComponent<RigidBody>();
      const b2Vec2 p = rb.Box2DBody()->GetPosition();
      ASSERT_EQ(boxes[i]->Position().x, p.x) << "box " << i << " after step " << step;
      ASSERT_EQ(boxes[i]->Position().y, p.y) << "box " << i << " after step " << step;
      if (rb.IsSleeping() && !wasSleeping[i]) ++fellAsleep;
      wasSleeping[i] = rb.IsSleeping();
    }
  }
  EXPECT_GE(fellAsleep, 1) << "the case of a body falling asleep was not met";
}

}  // namespace
}  // namespace ts::testing
