// Triggers and the ending of contacts and overlaps when objects leave the world.
#include <gtest/gtest.h>

#include "tests/unit/physics/PhysicsKit.h"

namespace ts::testing {
namespace {

enum class TargetKind { Static, Frozen, SleepingDynamic, AwakeDynamic };

struct ProbeCase {
  const char* name;
  TargetKind kind;
};

class KinematicProbe : public ::testing::TestWithParam<ProbeCase> {};

// Box2D alone would report none of these but the awake one: sensors form contacts only with
// dynamic, awake bodies.
TEST_P(KinematicProbe, ReportsEveryKindOfColliderEnteringAndLeaving) {
  PhysicsTestWorld w;
  w.MakeFloor();
  GameObject* target = nullptr;
  switch (GetParam().kind) {
    case TargetKind::Static:
      target = &w.MakeBox("Target", {0.0f, 1.0f}, {1, 1}, BodyKind::Static);
      break;
    case TargetKind::Frozen:
      target = &w.MakeBox("Target", {0.0f, 3.0f}, {1, 1}, BodyKind::Frozen);
      break;
    case TargetKind::SleepingDynamic:
      target = &w.MakeBox("Target", {0.0f, 0.5f}, {1, 1}, BodyKind::Dynamic);
      break;
    case TargetKind::AwakeDynamic: {
      target = &w.MakeBox("Target", {0.0f, 3.0f}, {1, 1}, BodyKind::Dynamic);
      auto& rb = *target->GetComponent<RigidBody>();
      rb.SetGravityScale(0.0f);
      rb.SetAngularVelocity(90.0f);  // turning on the spot keeps it awake
      break;
    }
  }
  EventLog& targetLog = PhysicsTestWorld::LogOn(*target);
  auto& targetBody = *target;
  w.Steps(100);
  const bool sleeping = GetParam().kind == TargetKind::SleepingDynamic;
  if (sleeping) {
    ASSERT_TRUE(targetBody.GetComponent<RigidBody>()->IsSleeping());
  }
  if (GetParam().kind == TargetKind::AwakeDynamic) {
    ASSERT_FALSE(targetBody.GetComponent<RigidBody>()->IsSleeping());
  }

  // The probe sweeps across the target at its height, moved by code each frame.
  const float y = target->Position().y;
  GameObject& probe = w.MakeBox("Probe", {-3.0f, y}, {0.5f, 0.5f}, BodyKind::Kinematic, true);
  EventLog& probeLog = PhysicsTestWorld::LogOn(probe);
  std::vector<float> enteredAt, leftAt;
  for (int i = 0; i <= 60; ++i) {
    probe.SetPosition({-3.0f + 0.1f * static_cast<float>(i), y, 0.0f});
    const std::size_t before = probeLog.entries.size();
    w.Steps(1);
    for (std::size_t k = before; k < probeLog.entries.size(); ++k)
      (probeLog.entries[k].kind == "enter" ? enteredAt : leftAt).push_back(probe.Position().x);
  }
  EXPECT_EQ(probeLog.Story(), (std::vector<std::string>{"enter:Target", "leave:Target"}));
  EXPECT_EQ(targetLog.Story(true), (std::vector<std::string>{"enter:Probe", "leave:Probe"}));
  // Entered once the two squares (half sizes 0.25 and 0.5, apart by x) overlap, left once apart;
  // the turning target reaches a little further.
  ASSERT_EQ(enteredAt.size(), 1u);
  ASSERT_EQ(leftAt.size(), 1u);
  EXPECT_NEAR(enteredAt[0], -0.75f, GetParam().kind == TargetKind::AwakeDynamic ? 0.35f : 0.11f);
  EXPECT_NEAR(leftAt[0], 0.75f, GetParam().kind == TargetKind::AwakeDynamic ? 0.35f : 0.11f);
  // Watching does not disturb: the sleeping target sleeps on.
  if (sleeping) {
    EXPECT_TRUE(targetBody.GetComponent<RigidBody>()->IsSleeping());
  }
  EXPECT_EQ(probeLog.Count("begin"), 0) << "a trigger has no contacts";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, KinematicProbe,
    ::testing::Values(ProbeCase{"Static", TargetKind::Static},
                      ProbeCase{"Frozen", TargetKind::Frozen},
                      ProbeCase{"SleepingDynamic", TargetKind::SleepingDynamic},
                      ProbeCase{"AwakeDynamic", TargetKind::AwakeDynamic}),
    [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

TEST(Triggers, AColliderCountsOnceHoweverManyOfItsPartsOverlap) {
  PhysicsTestWorld w;
  GameObject& zone = w.MakeBox("Zone", {0.0f, 0.0f}, {10, 10}, BodyKind::Static, true);
  EventLog& zoneLog = PhysicsTestWorld::LogOn(zone);
  GameObject& comb = w.Make("Comb", {0.0f, 0.0f}, BodyKind::Frozen);
  comb.AddComponent<PolygonCollider>().SetPoints({{0, 0},
                                                  {3, 0},
                                                  {3, 2},
                                                  {2.5f, 2},
                                                  {2.5f, 1},
                                                  {2, 1},
                                                  {2, 2},
                                                  {1.5f, 2},
                                                  {1.5f, 1},
                                                  {1, 1},
                                                  {1, 2},
                                                  {0, 2}});
  w.Steps(3);
  ASSERT_GT(comb.GetComponent<Collider>()->Fixtures().size(), 1u);
  EXPECT_EQ(zoneLog.Story(), std::vector<std::string>{"enter:Comb"});
  comb.SetPosition({20.0f, 0.0f, 0.0f});
  w.Steps(1);
  EXPECT_EQ(zoneLog.Story(), (std::vector<std::string>{"enter:Comb", "leave:Comb"}));
}

TEST(Triggers, TwoTriggersSeeEachOtherOnce) {
  PhysicsTestWorld w;
  EventLog& a =
      PhysicsTestWorld::LogOn(w.MakeBox("A", {0.0f, 0.0f}, {2, 2}, BodyKind::Static, true));
  EventLog& b =
      PhysicsTestWorld::LogOn(w.MakeBox("B", {1.0f, 0.0f}, {2, 2}, BodyKind::Kinematic, true));
  w.Steps(2);
  EXPECT_EQ(a.Story(), std::vector<std::string>{"enter:B"});
  EXPECT_EQ(b.Story(), std::vector<std::string>{"enter:A"});
}

TEST(Triggers, ANewTriggerReportsOnlyAfterTheNextStep) {
  PhysicsTestWorld w;
  w.MakeBox("Block", {0.0f, 0.0f}, {1, 1}, BodyKind::Static);
  GameObject& probe = w.MakeBox("Probe", {0.0f, 0.0f}, {1, 1}, BodyKind::Kinematic, true);
  EventLog& log = PhysicsTestWorld::LogOn(probe);
  w.Frames(1, 0.01f);  // a frame without a physics step
  EXPECT_TRUE(log.entries.empty());
  w.Frames(1, 0.01f);
  EXPECT_EQ(log.Story(), std::vector<std::string>{"enter:Block"});
}

TEST(Triggers, ABuiltColliderSwitchedToATriggerAndBackStartsAndStopsReporting) {
  PhysicsTestWorld w;
  w.MakeBox("Block", {0.0f, 0.0f}, {1, 1}, BodyKind::Static);
  GameObject& probe = w.MakeBox("Probe", {0.0f, 0.0f}, {1, 1}, BodyKind::Kinematic);
  EventLog& log = PhysicsTestWorld::LogOn(probe);
  w.Steps(2);
  EXPECT_TRUE(log.entries.empty()) << "a kinematic box meets a static one without a contact";
  probe.GetComponent<Collider>()->SetTrigger(true);
  w.Steps(2);
  EXPECT_EQ(log.Story(), std::vector<std::string>{"enter:Block"});
  probe.GetComponent<Collider>()->SetTrigger(false);
  w.Steps(1);
  EXPECT_EQ(log.Story(), (std::vector<std::string>{"enter:Block", "leave:Block"}))
      << "no longer a trigger: its overlap ends";
  probe.SetPosition({5.0f, 0.0f, 0.0f});
  w.Steps(1);
  probe.SetPosition({0.0f, 0.0f, 0.0f});
  w.Steps(2);
  EXPECT_EQ(log.Story(), (std::vector<std::string>{"enter:Block", "leave:Block"}))
      << "and is not looked for again";
}

enum class Ending {
  TriggerOverlapByDeactivation,
  ContactByDeactivation,
  ContactByDestroy,
  ColliderDisabled
};

struct EndCase {
  const char* name;
  Ending how;
};

class LeavingTheWorld : public ::testing::TestWithParam<EndCase> {};

// Contacts and overlaps that end because an object leaves are told at once, inside the call that
// made it leave, not at the next step.
TEST_P(LeavingTheWorld, EndsItsContactsAndOverlapsAtOnce) {
  const Ending how = GetParam().how;
  const bool trigger = how == Ending::TriggerOverlapByDeactivation;
  PhysicsTestWorld w;
  GameObject& holder =
      trigger ? w.MakeBox("Zone", {0.0f, 0.0f}, {4, 4}, BodyKind::Static, true) : w.MakeFloor();
  EventLog& holderLog = PhysicsTestWorld::LogOn(holder);
  GameObject& box = w.MakeBox("Box", {0.0f, 0.5f}, {1, 1}, BodyKind::Dynamic);
  EventLog& boxLog = PhysicsTestWorld::LogOn(box);
  w.Steps(5);
  const std::string begin = trigger ? "enter:Box" : "begin:Box";
  const std::string end = trigger ? "leave:Box" : "end:Box";
  ASSERT_EQ(holderLog.Story(), std::vector<std::string>{begin});
  const std::size_t boxEntries = boxLog.entries.size();

  switch (how) {
    case Ending::TriggerOverlapByDeactivation:
    case Ending::ContactByDeactivation:
      box.SetActive(false);
      break;
    case Ending::ContactByDestroy:
      w.E().Destroy(box);
      break;
    case Ending::ColliderDisabled:
      box.GetComponent<BoxCollider>()->SetEnabled(false);
      break;
  }
  EXPECT_EQ(holderLog.Story(), (std::vector<std::string>{begin, end}));
  // A deactivated object hears nothing more. (While an object is destroyed, its components that
  // are not destroyed yet may still hear the ends its earlier components cause.)
  if (how == Ending::ContactByDeactivation || how == Ending::TriggerOverlapByDeactivation) {
    EXPECT_EQ(boxLog.entries.size(), boxEntries);
  }
  EXPECT_TRUE(w.physics.OverlapPoint({0.0f, 0.5f}).size() == (trigger ? 1u : 0u));
  if (how == Ending::ContactByDestroy) return;

  // Back in play, it is found again after the next step.
  if (how == Ending::ColliderDisabled)
    box.GetComponent<BoxCollider>()->SetEnabled(true);
  else
    box.SetActive(true);
  EXPECT_EQ(holderLog.entries.size(), 2u);
  w.Steps(1);
  EXPECT_EQ(holderLog.Story(), (std::vector<std::string>{begin, end, begin}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheWorld,
    ::testing::Values(EndCase{"TriggerOverlapByDeactivation", Ending::TriggerOverlapByDeactivation},
                      EndCase{"ContactByDeactivation", Ending::ContactByDeactivation},
                      EndCase{"ContactByDestroy", Ending::ContactByDestroy},
                      EndCase{"ColliderDisabled", Ending::ColliderDisabled}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// A fail region deactivating what enters it, while other events of the same step are still to be
// told: the exit caused in a handler is told in the same delivery, after the events before it.
TEST(Triggers, AnExitCausedByAHandlerFollowsInTheSameDelivery) {
  PhysicsTestWorld w;
  GameObject& zone = w.MakeBox("Zone", {0.0f, 0.0f}, {4, 1}, BodyKind::Static, true);
  EventLog& zoneLog = PhysicsTestWorld::LogOn(zone);
  struct Remover : EventLog {
    void OnTriggerEnter(Collider& other) override {
      EventLog::OnTriggerEnter(other);
      other.Object().SetActive(false);
    }
  };
  zone.AddComponent<Remover>();
  w.MakeBox("Falling", {0.0f, 2.0f}, {1, 1}, BodyKind::Dynamic);
  w.Steps(60);
  EXPECT_EQ(zoneLog.Story(), (std::vector<std::string>{"enter:Falling", "leave:Falling"}));
  EXPECT_FALSE(w.E().FindObject("Falling"));
}

}  // namespace
}  // namespace ts::testing
