// The radial push of an explosion: who it reaches, how strongly, and when.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/RadialImpulse.h"
#include "tests/unit/physics/PhysicsKit.h"

namespace ts::testing {
namespace {

class Blast : public ::testing::Test {
 protected:
  Blast() {
    w.physics.SetGravity({0.0f, 0.0f});  // speeds stay as the push left them
    centre.SetActive(false);
    push = &centre.AddComponent<RadialImpulse>();
    push->radius = 2.0f;
    push->strength = 4.0f;
  }
  GameObject& Box(const std::string& name, Vec2 at, const std::string& tag = "Block",
                  BodyKind kind = BodyKind::Dynamic, Vec2 size = {0.4f, 0.4f}) {
    GameObject& o = w.MakeBox(name, at, size, kind);
    o.SetTag(tag);
    return o;
  }
  Vec2 SpeedOf(GameObject& o) { return o.GetComponent<RigidBody>()->Velocity(); }
  void Go() {
    w.Steps(1);  // every body in the world
    centre.SetActive(true);
  }

  PhysicsTestWorld w;
  GameObject& centre = w.engine->CreateObject("Explosion");
  RadialImpulse* push = nullptr;
};

// Speed away from the centre: strength at the centre, nothing at the radius, linear between;
// heavy and light bodies alike.
TEST_F(Blast, GivesEachTaggedBodyASpeedAwayFromTheCentreFallingOffWithDistance) {
  struct Target {
    const char* name;
    Vec2 at;
    Vec2 size;
    Vec2 expected;
  };
  const std::vector<Target> targets{
      {"Right", {0.5f, 0.0f}, {0.4f, 0.4f}, {3.0f, 0.0f}},
      {"HeavyLeft", {-1.0f, 0.0f}, {1.0f, 1.0f}, {-2.0f, 0.0f}},
      {"Above", {0.0f, 1.5f}, {0.4f, 0.4f}, {0.0f, 1.0f}},
      {"Diagonal", {0.6f, -0.8f}, {0.4f, 0.4f}, {0.6f * 2.0f, -0.8f * 2.0f}},
      {"OnTheCentre", {0.0f, 0.0f}, {0.2f, 0.2f}, {0.0f, 4.0f}},
      {"EdgeInsideCentreOutside", {2.1f, 0.0f}, {0.4f, 0.4f}, {0.0f, 0.0f}},
      {"FarAway", {5.0f, 0.0f}, {0.4f, 0.4f}, {0.0f, 0.0f}},
  };
  for (const Target& t : targets) Box(t.name, t.at, "Block", BodyKind::Dynamic, t.size);
  Go();
  for (const Target& t : targets) {
    const Vec2 v = SpeedOf(*w.engine->FindObject(t.name));
    EXPECT_NEAR(v.x, t.expected.x, 1e-3f) << t.name;
    EXPECT_NEAR(v.y, t.expected.y, 1e-3f) << t.name;
  }
}

TEST_F(Blast, LeavesOtherTagsStillBodiesTriggersAndItsOwnBodyAlone) {
  GameObject& other = Box("Other", {1.0f, 0.0f}, "Balloon");
  GameObject& kinematic = Box("Kinematic", {0.0f, 1.0f}, "Block", BodyKind::Kinematic);
  GameObject& frozen = Box("Frozen", {-1.0f, 0.0f}, "Block", BodyKind::Frozen);
  GameObject& trigger = w.MakeBox("Trigger", {0.0f, -1.0f}, {0.4f, 0.4f}, BodyKind::Dynamic, true);
  trigger.SetTag("Block");
  // The explosion rides on a bomb: the bomb's own body is not pushed.
  GameObject& bomb = Box("Bomb", {0.0f, 0.0f});
  push->tags = {"Block"};
  centre.SetParent(&bomb, false);
  Go();
  for (GameObject* o : {&other, &kinematic, &frozen, &trigger, &bomb})
    EXPECT_EQ(SpeedOf(*o), (Vec2{0.0f, 0.0f})) << o->Name();

  push->tags = {};  // no tags: every dynamic body
  EXPECT_EQ(push->Apply(), 1);
  EXPECT_NEAR(SpeedOf(other).x, 2.0f, 1e-3f);
}

TEST_F(Blast, PushesOnceEachTimeItsObjectBecomesActive) {
  GameObject& box = Box("Box", {1.0f, 0.0f});
  Go();
  EXPECT_NEAR(SpeedOf(box).x, 2.0f, 1e-3f);
  w.Steps(5);
  EXPECT_NEAR(SpeedOf(box).x, 2.0f, 1e-3f) << "no further push while it stays active";
  box.GetComponent<RigidBody>()->SetVelocity({0.0f, 0.0f});
  box.SetPosition({1.0f, 0.0f, 0.0f});
  centre.SetActive(false);
  w.Steps(1);
  centre.SetActive(true);
  EXPECT_NEAR(SpeedOf(box).x, 2.0f, 1e-3f) << "active again: pushed again";
}

}  // namespace
}  // namespace ts::testing
