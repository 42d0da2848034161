// The game's single pointer (AppUtil) in mouse and touch mode, and the tag picker (Raycast2D).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InstallInput.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "game/blocks/Raycast2D.h"
#include "game/core/AppUtil.h"
#include "tests/scenario/GameWorld.h"
#include "tests/scenario/play/PlayWorld.h"

namespace ts::testing {
namespace {

using game::AppUtil;
using game::TouchInfo;
using K = InputEventKind;

// The value expected both for "no pointer" and for "no movement". A press at screen (0, 0) could
// not be told from no pointer by its position, so the presses in these tests land elsewhere.
constexpr Vec3 kZero{0.0f, 0.0f, 0.0f};

// Input of one platform, physics and a straight-on camera at (0, 0, -10) showing 100 pixels per
// world unit: world (0, 0) is screen (360, 640).
class PointerWorld {
 public:
  // The world member and its component registrations are complete before this body runs, because
  // members are initialised first; AddComponent<Camera> relies on that. The platform given here
  // decides whether AppUtil answers from the mouse or from touches.
  explicit PointerWorld(Platform platform) {
    InputSettings in;
    in.platform = platform;
    input = &InstallInput(w.E(), in);
    physics = &InstallPhysics(w.E());
    GameObject& cam = w.E().CreateObject("Main Camera");
    cam.SetPosition({0.0f, 0.0f, -10.0f});
    camera = &cam.AddComponent<Camera>();
  }
  // Feeds the events and runs the frame they show in.
  void Frame(std::vector<InputEvent> events = {}) {
    // Events are pushed before the frame runs, so the queries a test makes after Frame() see them.
    // Several events in one call share one frame, and an empty call is a frame in which nothing
    // new happens.
    for (const InputEvent& e : events) input->Push(e);
    w.Frames(1);
  }
  static InputEvent Finger(K kind, int id, Vec2 at) { return InputEvent::Touch(kind, id, at); }
  // The 0 is the button, so each mouse event in these tests concerns that same button.
  static InputEvent Mouse(K kind, Vec2 at) { return InputEvent::Mouse(kind, 0, at); }

  // Boxes made at the same point overlap completely, and then only the order of the Box() calls
  // separates them. The picking tests depend on that.
  GameObject& Box(const std::string& name, const std::string& tag, Vec2 at) {
    GameObject& o = w.E().CreateObject(name);
    o.SetTag(tag);
    o.SetPosition({at, 0.0f});
    o.AddComponent<BoxCollider>();
    return o;
  }

  GameWorld w{[](ComponentRegistry& r) {
    RegisterRenderComponents(r);
    RegisterPhysicsComponents(r);
  }};
  // These three point at things that belong to the engine inside w. They are not deleted here and
  // must not be used after the PointerWorld is gone.
  InputState* input = nullptr;
  PhysicsWorld* physics = nullptr;
  Camera* camera = nullptr;
};

// Turns the platform into the last part of the test's name. GoogleTest accepts only letters,
// digits and underscores there and needs each name in a suite to be unique, so a platform may be
// listed only once per suite.
std::string PlatformParamName(const ::testing::TestParamInfo<Platform>& info) {
  return PlatformName(info.param);
}

// ---- Mode ----

struct ModeCase {
  Platform platform;
  bool mouseMode;
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << PlatformName(c.platform); }
};

class PointerMode : public ::testing::TestWithParam<ModeCase> {};

// Sends the same two kinds of press to each platform and expects exactly one to count. On Windows
// the finger at (100, 200) reads None at zero and the click at (300, 400) reads Began; on Android
// it is the other way round.
TEST_P(PointerMode, EachPlatformReadsOnlyItsOwnPointer) {
  const ModeCase c = GetParam();
  PointerWorld p(c.platform);
  EXPECT_EQ(AppUtil::IsMouseMode(), c.mouseMode);

  p.Frame({PointerWorld::Finger(K::TouchDown, kPointerFingerId, {100, 200})});
  EXPECT_EQ(AppUtil::GetTouch(), c.mouseMode ? TouchInfo::None : TouchInfo::Began);
  EXPECT_EQ(AppUtil::GetTouchPosition(), c.mouseMode ? kZero : Vec3(100, 200, 0));
  // The finger has to be lifted before the mouse is tried. Left down, it would still read
  // Stationary on a touch platform, and the None expected below would fail.
  p.Frame({PointerWorld::Finger(K::TouchUp, kPointerFingerId, {100, 200})});
  p.Frame();

  p.Frame({PointerWorld::Mouse(K::MouseDown, {300, 400})});
  EXPECT_EQ(AppUtil::GetTouch(), c.mouseMode ? TouchInfo::Began : TouchInfo::None);
  EXPECT_EQ(AppUtil::GetTouchPosition(), c.mouseMode ? Vec3(300, 400, 0) : kZero);
}

// Linux belongs with Android on the touch side; the Editor, Windows and MacOS read the mouse.
INSTANTIATE_TEST_SUITE_P(
    Platforms, PointerMode,
    ::testing::Values(ModeCase{Platform::Editor, true}, ModeCase{Platform::Windows, true},
                      ModeCase{Platform::MacOS, true}, ModeCase{Platform::Android, false},
                      ModeCase{Platform::Linux, false}),
    [](const auto& info) { return std::string(PlatformName(info.param.platform)); });

// ---- Presses the UI takes ----

class TakenPointer : public ::testing::TestWithParam<Platform> {};

// Follows one press from down to up after the UI has claimed it. The claim has to cover the whole
// press, because a drag or release that leaked through would look to the game like a block being
// moved or dropped.
TEST_P(TakenPointer, APressTheUITookReadsAsNoPointerUntilItEnds) {
  PointerWorld p(GetParam());
  // Asked after the world is built, since the answer depends on the platform installed there. The
  // lambdas below use it to send the same gesture as mouse or finger events.
  const bool mouse = AppUtil::IsMouseMode();
  auto down = [&](Vec2 at) {
    return mouse ? PointerWorld::Mouse(K::MouseDown, at)
                 : PointerWorld::Finger(K::TouchDown, kPointerFingerId, at);
  };
  auto up = [&](Vec2 at) {
    return mouse ? PointerWorld::Mouse(K::MouseUp, at)
                 : PointerWorld::Finger(K::TouchUp, kPointerFingerId, at);
  };
  auto move = [&](Vec2 at) {
    return mouse ? PointerWorld::Mouse(K::MouseMove, at)
                 : PointerWorld::Finger(K::TouchMove, kPointerFingerId, at);
  };
  p.Frame({down({50, 60})});
  p.input->TakePress();  // what the drawing layer does when a UI element is under the press
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::None);
  EXPECT_EQ(AppUtil::GetTouchPosition(), kZero);
  // The pointer went from (50, 60) to (90, 60), yet the delta stays zero rather than (40, 0),
  // because a claimed press has no position to measure from.
  p.Frame({move({90, 60})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::None) << "a drag that began on the UI";
  EXPECT_EQ(AppUtil::GetDeltaPosition(), kZero);
  p.Frame({up({90, 60})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::None) << "its release drops nothing";
  p.Frame();
  // No call gives the pointer back: the claim ends with the press it was made for, so this new
  // press counts without further setup.
  p.Frame({down({10, 20})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Began) << "the next press is the pointer's again";
  EXPECT_EQ(AppUtil::GetTouchPosition(), Vec3(10, 20, 0));
}

// One touch platform and one mouse platform, so both ways of reading a press are covered.
INSTANTIATE_TEST_SUITE_P(Platforms, TakenPointer,
                         ::testing::Values(Platform::Android, Platform::Windows),
                         PlatformParamName);

// ---- Mouse mode ----

class MouseMode : public ::testing::TestWithParam<Platform> {};

// Walks through a whole click. Mouse mode has no resting phase: a held button reads Moved even in
// frames without a mouse event, where touch mode reads Stationary.
TEST_P(MouseMode, PressHeldFramesReleaseThenNothing) {
  PointerWorld p(GetParam());
  p.Frame();
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::None);

  p.Frame({PointerWorld::Mouse(K::MouseDown, {100, 200})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Began) << "the press test comes before the held test";
  EXPECT_EQ(AppUtil::GetTouchPosition(), Vec3(100, 200, 0));
  for (int i = 0; i < 3; ++i) {
    p.Frame();  // the mouse does not move
    EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Moved) << "held frame " << i;
  }
  p.Frame({PointerWorld::Mouse(K::MouseMove, {150, 260})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Moved);

  // The release brings its own position, (170, 300), and that is what must be reported, not the
  // (150, 260) of the last move.
  p.Frame({PointerWorld::Mouse(K::MouseUp, {170, 300})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Ended);
  EXPECT_EQ(AppUtil::GetTouchPosition(), Vec3(170, 300, 0))
      << "the release frame still has the pointer";

  for (int i = 0; i < 2; ++i) {
    p.Frame();
    EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::None);
  }
}

INSTANTIATE_TEST_SUITE_P(Platforms, MouseMode,
                         ::testing::Values(Platform::Editor, Platform::Windows, Platform::MacOS),
                         PlatformParamName);

// A plain TEST may share the name of the MouseMode fixture: it runs on ::testing::Test, and the
// parameterised tests are listed under the prefix "Platforms/". In mouse mode both queries store
// the current position as the next starting point, so adding or removing a query here changes the
// deltas expected after it.
TEST(MouseMode, MovementIsMeasuredSinceTheLastPositionOrDeltaQuery) {
  PointerWorld p(Platform::Windows);
  p.Frame({PointerWorld::Mouse(K::MouseDown, {100, 100})});
  // This query is also setup: it makes (100, 100) the starting point, from which the move to (140,
  // 70) gives (40, -30).
  ASSERT_EQ(AppUtil::GetTouchPosition(), Vec3(100, 100, 0));

  p.Frame({PointerWorld::Mouse(K::MouseMove, {140, 70})});
  EXPECT_EQ(AppUtil::GetDeltaPosition(), Vec3(40, -30, 0));
  EXPECT_EQ(AppUtil::GetDeltaPosition(), kZero) << "a second delta query in the same frame";

  p.Frame({PointerWorld::Mouse(K::MouseMove, {150, 90})});
  EXPECT_EQ(AppUtil::GetTouchPosition(), Vec3(150, 90, 0));
  EXPECT_EQ(AppUtil::GetDeltaPosition(), kZero) << "a delta query right after a position query";

  p.Frame({PointerWorld::Mouse(K::MouseMove, {155, 80})});
  p.Frame({PointerWorld::Mouse(K::MouseMove, {165, 60})});
  // The starting point is still (150, 90) from the last queries, so the moves (5, -10) and (10,
  // -20) add up to (15, -30).
  EXPECT_EQ(AppUtil::GetDeltaPosition(), Vec3(15, -30, 0)) << "two frames without a query add up";
}

// ---- Touch mode ----

class TouchMode : public ::testing::TestWithParam<Platform> {};

// Takes one finger through its phases. Unlike mouse mode, the delta belongs to the frame: asking
// for the position first, or for the delta twice, does not use it up.
TEST_P(TouchMode, PhasesOfTheFirstTouchIncludingAStillFingerAndACancel) {
  PointerWorld p(GetParam());
  p.Frame({PointerWorld::Finger(K::TouchDown, kPointerFingerId, {100, 200})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Began);
  EXPECT_EQ(AppUtil::GetTouchPosition(), Vec3(100, 200, 0));

  p.Frame();
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Stationary) << "a finger resting still";
  EXPECT_EQ(AppUtil::GetDeltaPosition(), kZero);

  p.Frame({PointerWorld::Finger(K::TouchMove, kPointerFingerId, {130, 180})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Moved);
  EXPECT_EQ(AppUtil::GetTouchPosition(), Vec3(130, 180, 0));
  EXPECT_EQ(AppUtil::GetDeltaPosition(), Vec3(30, -20, 0));
  EXPECT_EQ(AppUtil::GetDeltaPosition(), Vec3(30, -20, 0))
      << "touch mode reports the frame's movement each time";

  p.Frame({PointerWorld::Finger(K::TouchCancel, kPointerFingerId, {130, 180})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Canceled) << "a touch taken away by the system";

  p.Frame();
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::None);

  // Press and release are sent in separate frames, so the second frame shows Ended alone, at the
  // release's own point (40, 60).
  p.Frame({PointerWorld::Finger(K::TouchDown, kPointerFingerId, {10, 20})});
  p.Frame({PointerWorld::Finger(K::TouchUp, kPointerFingerId, {40, 60})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Ended);
  EXPECT_EQ(AppUtil::GetTouchPosition(), Vec3(40, 60, 0));
}

INSTANTIATE_TEST_SUITE_P(Platforms, TouchMode,
                         ::testing::Values(Platform::Android, Platform::Linux), PlatformParamName);

// The pointer follows the finger that went down first and is still down, whatever finger 2 does.
// The ids need not start at 0: finger 1 leads here, while other tests use finger 0.
TEST(TouchMode, ASecondFingerIsIgnoredForPhasePositionAndMovement) {
  PointerWorld p(Platform::Android);
  p.Frame({PointerWorld::Finger(K::TouchDown, 1, {100, 100})});
  p.Frame({PointerWorld::Finger(K::TouchDown, 2, {500, 900})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Stationary)
      << "the second finger's press is not the pointer's";
  EXPECT_EQ(AppUtil::GetTouchPosition(), Vec3(100, 100, 0));

  p.Frame({PointerWorld::Finger(K::TouchMove, 2, {560, 950})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Stationary);
  EXPECT_EQ(AppUtil::GetTouchPosition(), Vec3(100, 100, 0));
  EXPECT_EQ(AppUtil::GetDeltaPosition(), kZero);

  // Both events fall in one frame. Finger 2's release must not turn the phase into Ended, and the
  // delta is finger 1's alone: (120, 90) less (100, 100) is (20, -10).
  p.Frame({PointerWorld::Finger(K::TouchMove, 1, {120, 90}),
           PointerWorld::Finger(K::TouchUp, 2, {560, 950})});
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::Moved);
  EXPECT_EQ(AppUtil::GetTouchPosition(), Vec3(120, 90, 0));
  EXPECT_EQ(AppUtil::GetDeltaPosition(), Vec3(20, -10, 0));
}

// ---- No pointer ----

class NoPointer : public ::testing::TestWithParam<Platform> {};

// Checks the idle answers twice: before any input, and after a press that left a last known place
// of (250, 350) which must not show through.
TEST_P(NoPointer, PositionAndMovementAreZeroNotTheLastKnownPlace) {
  PointerWorld p(GetParam());
  p.Frame();
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::None);
  EXPECT_EQ(AppUtil::GetTouchPosition(), kZero);
  EXPECT_EQ(AppUtil::GetDeltaPosition(), kZero);

  const bool mouse = AppUtil::IsMouseMode();
  p.Frame({mouse ? PointerWorld::Mouse(K::MouseDown, {200, 300})
                 : PointerWorld::Finger(K::TouchDown, 0, {200, 300})});
  p.Frame({mouse ? PointerWorld::Mouse(K::MouseMove, {250, 350})
                 : PointerWorld::Finger(K::TouchMove, 0, {250, 350})});
  ASSERT_EQ(AppUtil::GetTouchPosition(), Vec3(250, 350, 0));
  p.Frame({mouse ? PointerWorld::Mouse(K::MouseUp, {250, 350})
                 : PointerWorld::Finger(K::TouchUp, 0, {250, 350})});
  // The release frame still has a pointer, so one more frame has to pass before the position falls
  // back to zero.
  p.Frame();
  EXPECT_EQ(AppUtil::GetTouch(), TouchInfo::None);
  EXPECT_EQ(AppUtil::GetTouchPosition(), kZero);
  EXPECT_EQ(AppUtil::GetDeltaPosition(), kZero);
}

INSTANTIATE_TEST_SUITE_P(Platforms, NoPointer,
                         ::testing::Values(Platform::Android, Platform::Windows, Platform::Editor),
                         PlatformParamName);

// Screen y grows downwards and world y upwards: x is (460 - 360) / 100 = 1 and y is (640 - 540) /
// 100 = 1.
TEST(PointerWorldPosition, IsTheScreenPointConvertedThroughTheCamera) {
  PointerWorld p(Platform::Android);
  p.Frame({PointerWorld::Finger(K::TouchDown, 0, {460, 540})});
  const Vec3 world = AppUtil::GetTouchWorldPosition(*p.camera);
  EXPECT_FLOAT_EQ(world.x, 1.0f);
  EXPECT_FLOAT_EQ(world.y, 1.0f);
  EXPECT_FLOAT_EQ(world.z, -10.0f) << "a phone's z of 0 is the distance in front of the camera";
}

// ---- Ray picking ----

constexpr Vec2 kOverBoxes{460, 540};    // world (1, 1)
// From the screen centre this is (160 - 360) / 100 = -2 and (640 - 940) / 100 = -3, well away from
// the boxes at (1, 1).
constexpr Vec2 kBesideBoxes{160, 940};  // world (-2, -3)

struct PickCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> colliders;  // name and tag, in creation order
  Vec2 pointer;
  std::string picked;  // "" for none
  friend void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }
};

class PickByTag : public ::testing::TestWithParam<PickCase> {};

// All boxes of a case sit at (1, 1), so with two of them the pointer is over both and the tag has
// to decide. The picker is given only the tag; the place comes from the pointer, which is why the
// press is fed first.
TEST_P(PickByTag, ReturnsTheFirstHitCarryingTheTag) {
  const PickCase& c = GetParam();
  PointerWorld p(Platform::Android);
  for (const auto& [name, tag] : c.colliders) p.Box(name, tag, {1.0f, 1.0f});
  p.Frame({PointerWorld::Finger(K::TouchDown, 0, c.pointer)});
  if (c.colliders.size() == 2) {
    // The physics reports the colliders holding the point in creation order.
    const auto hits = p.physics->RayCastAll({1.0f, 1.0f}, {0.0f, 0.0f});
    // Confirms what the case is built on: the collider listed first is also the first hit. Without
    // it, "TaggedOneReportedSecond" could pass without ever making the picker skip a hit. The size
    // is asserted before hits[0] is read.
    ASSERT_EQ(hits.size(), 2u);
    ASSERT_EQ(hits[0].collider->Object().Name(), c.colliders[0].first);
  }
  GameObject* picked = game::Raycast2D("Block").Excute();
  if (c.picked.empty()) {
    EXPECT_EQ(picked, nullptr) << (picked ? picked->Name() : std::string());
  } else {
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Name(), c.picked);
  }
}

// The first two cases hold the same pair in opposite order, so a picker that simply took the first
// or the last hit would fail one of them. The names become test names and must stay unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickByTag,
    ::testing::Values(PickCase{"TaggedOneReportedSecond",
                               {{"Decor", "Balloon"}, {"Wanted", "Block"}},
                               kOverBoxes,
                               "Wanted"},
                      PickCase{"TaggedOneReportedFirst",
                               {{"Wanted", "Block"}, {"Decor", "Balloon"}},
                               kOverBoxes,
                               "Wanted"},
                      PickCase{"TagComparedCaseSensitively",
                               {{"Lower", "block"}, {"Decor", "Untagged"}},
                               kOverBoxes,
                               ""},
                      PickCase{"NothingUnderThePointer", {{"Wanted", "Block"}}, kBesideBoxes, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the two picks over one click with the pointer resting on the box throughout.
// Excute_rapid_fire finds it only in the press frame, and gives null while hovering, holding and
// releasing.
TEST(PickByTag, RapidFirePicksOnlyInTheFrameOfAFreshMousePress) {
  PointerWorld p(Platform::Windows);
  p.Box("Wanted", "Block", {1.0f, 1.0f});
  const game::Raycast2D picker("Block");

  p.Frame({PointerWorld::Mouse(K::MouseMove, kOverBoxes)});
  EXPECT_EQ(picker.Excute_rapid_fire(), nullptr) << "no press";

  p.Frame({PointerWorld::Mouse(K::MouseDown, kOverBoxes)});
  GameObject* fresh = picker.Excute_rapid_fire();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Name(), "Wanted");

  p.Frame();
  ASSERT_EQ(AppUtil::GetTouch(), TouchInfo::Moved);
  EXPECT_EQ(picker.Excute_rapid_fire(), nullptr)
      << "the button is held, but the press is not fresh";
  // Shows that the null above comes from the press being old, not from the box having slipped out
  // from under the pointer.
  ASSERT_NE(picker.Excute(), nullptr) << "the plain pick still finds it under the held pointer";

  p.Frame({PointerWorld::Mouse(K::MouseUp, kOverBoxes)});
  EXPECT_EQ(picker.Excute_rapid_fire(), nullptr);
}

// The plain pick is asserted first to prove that the finger is on the box, so the null that
// follows can only come from the missing mouse press.
TEST(PickByTag, RapidFireIgnoresATouchThatIsNoMousePress) {
  PointerWorld p(Platform::Android);
  p.Box("Wanted", "Block", {1.0f, 1.0f});
  p.Frame({PointerWorld::Finger(K::TouchDown, 0, kOverBoxes)});
  ASSERT_NE(game::Raycast2D("Block").Excute(), nullptr);
  EXPECT_EQ(game::Raycast2D("Block").Excute_rapid_fire(), nullptr);
}

}  // namespace
}  // namespace ts::testing
