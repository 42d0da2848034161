/*
 * Pins down, frame by frame, how pointer events turn into touch phases and mouse button states.
 * Scripted events drive a single pointer that shows up both as the first touch and as the mouse,
 * while events pushed by hand can involve several fingers and leave the mouse alone. Most of the
 * tests run a number of frames and compare the views with a table whose row 0 is frame 1. The last
 * tests cover platform names and the platform reported by the installed input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InstallInput.h"
#include "tests/support/TestWorld.h"
#include "tests/unit/input/InputProbe.h"

namespace ts::testing {
namespace {

// Write first, install second: InstallInput throws when the script cannot be read. The returned
// state is what tests use to push events or query touches directly.
InputState& InstallScript(TestWorld& w, const std::string& script) {
  w.Write("script.json", script);
  InputSettings settings;
  settings.scriptPath = (w.content.Path() / "script.json").string();
  return InstallInput(w.E(), settings);
}

// Shared by the touch and the mouse test, so their two tables describe the same gesture. The gaps
// at frames 3, 4 and 6 show what is reported when no event arrives.
constexpr const char* kPressHoldMoveRelease = R"({"events": [
  {"frame": 2, "type": "down", "x": 100, "y": 200},
  {"frame": 5, "type": "move", "x": 110, "y": 230},
  {"frame": 7, "type": "up", "x": 120, "y": 240}]})";

TEST(ScriptedPointer, TouchModeSeesPressHoldMoveAndRelease) {
  TestWorld w;
  InstallScript(w, kPressHoldMoveRelease);
  const std::vector<FirstTouchView> expected = {
      {std::nullopt, {0, 0}, {0, 0}},                // 1: nothing yet
      {TouchPhase::Began, {100, 200}, {0, 0}},       // 2
      {TouchPhase::Stationary, {100, 200}, {0, 0}},  // 3: resting between events
      {TouchPhase::Stationary, {100, 200}, {0, 0}},  // 4
      {TouchPhase::Moved, {110, 230}, {10, 30}},     // 5
      {TouchPhase::Stationary, {110, 230}, {0, 0}},  // 6
      {TouchPhase::Ended, {120, 240}, {10, 10}},     // 7: the release position, in its frame
      {std::nullopt, {0, 0}, {0, 0}},                // 8: gone
  };
  // The table's length decides how many frames run, so adding a row also extends the run.
  const auto seen = RunAndObserve(w, static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(seen[i].touch, expected[i]) << "frame " << i + 1;
}

TEST(ScriptedPointer, PositionsBeyondTheScreenAreKeptAtItsEdge) {
  TestWorld w;
  InputSettings settings;
  w.Write("script.json", R"({"events": [
    {"frame": 1, "type": "down", "x": 100, "y": 1e15},
    {"frame": 2, "type": "move", "x": -1e19, "y": -3},
    {"frame": 3, "type": "up", "x": 1e30, "y": 640}]})");
  settings.scriptPath = (w.content.Path() / "script.json").string();
  // The limits for this test: x is kept within 0 to 360 and y within 0 to 640, both ends included.
  settings.screenSize = {360, 640};
  InstallInput(w.E(), settings);
  const auto seen = RunAndObserve(w, 3);
  // y of 1e15 is cut to 640, while x of 100 lies inside and is kept.
  EXPECT_EQ(seen[0].touch, (FirstTouchView{TouchPhase::Began, {100, 640}, {0, 0}}));
  // Deltas come from the clamped positions: from {100, 640} to {0, 0} gives {-100, -640}. Using
  // the raw numbers would give a jump of about 1e19.
  EXPECT_EQ(seen[1].touch, (FirstTouchView{TouchPhase::Moved, {0, 0}, {-100, -640}}));
  // The release is clamped like the rest, to {360, 640}, and its delta is measured from {0, 0}.
  EXPECT_EQ(seen[2].touch, (FirstTouchView{TouchPhase::Ended, {360, 640}, {360, 640}}));
  EXPECT_EQ(seen[2].mouse.position, (Vec2{360, 640}));
}

TEST(ScriptedPointer, MouseModeSeesPressHoldMoveAndRelease) {
  TestWorld w;
  InstallScript(w, kPressHoldMoveRelease);
  // Columns are down, held, up and position. Down and up are true for one frame; held is true from
  // the press until the frame before the release.
  const std::vector<MouseView> expected = {
      {false, false, false, {0, 0}},      // 1
      {true, true, false, {100, 200}},    // 2: pressed, and held in the frame of the press
      {false, true, false, {100, 200}},   // 3
      {false, true, false, {100, 200}},   // 4
      {false, true, false, {110, 230}},   // 5
      {false, true, false, {110, 230}},   // 6
      {false, false, true, {120, 240}},   // 7: released at the release position
      {false, false, false, {120, 240}},  // 8: the mouse stays where it was let go
  };
  const auto seen = RunAndObserve(w, static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(seen[i].mouse, expected[i]) << "frame " << i + 1;
}

// Per frame: the first touch's phase, then the mouse button: '-' up, 'D' pressed (and held),
// 'H' held, 'U' released.
struct PhaseCase {
  const char* what;
  // The events without the surrounding array; the test adds the brackets, so several events are
  // separated by commas here.
  const char* events;
  // One summary per frame from frame 1. Its length is also the number of frames that run.
  std::vector<std::string> frames;
  // GoogleTest finds this by argument-dependent lookup and prints the description for a failing
  // case.
  friend void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.what; }
};

class PointerPhaseCases : public ::testing::TestWithParam<PhaseCase> {};

std::string Summary(const FrameView& v) {
  // The order of the tests matters: in the frame of a press both down and held are true, and down
  // has to win to give 'D'.
  const char mouse = v.mouse.down ? 'D' : v.mouse.held ? 'H' : v.mouse.up ? 'U' : '-';
  return std::string(PhaseName(v.touch.phase)) + " " + mouse;
}

// A press and a release due in the same frame are spread out, which delays what follows. In the
// second case, frame 3 holds "up" and "down" and frame 4 holds "up": the first release shows in
// frame 3, the new press in frame 4, and its release only in frame 5.
TEST_P(PointerPhaseCases, FrameByFrame) {
  const PhaseCase& c = GetParam();
  TestWorld w;
  InstallScript(w, std::string(R"({"events": [)") + c.events + "]}");
  const auto seen = RunAndObserve(w, static_cast<int>(c.frames.size()));
  for (std::size_t i = 0; i < c.frames.size(); ++i)
    EXPECT_EQ(Summary(seen[i]), c.frames[i]) << "frame " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Input, PointerPhaseCases,
    ::testing::Values(
        PhaseCase{
            "a tap inside one frame shows the press, then the release",
            R"({"frame": 2, "type": "down", "x": 5, "y": 5}, {"frame": 2, "type": "up", "x": 5, "y": 5})",
            {"None -", "Began D", "Ended U", "None -"}},
        PhaseCase{
            "a release and a new press in one frame are shown one after the other",
            R"({"frame": 1, "type": "down", "x": 5, "y": 5}, {"frame": 3, "type": "up", "x": 5, "y": 5},
                     {"frame": 3, "type": "down", "x": 9, "y": 9}, {"frame": 4, "type": "up", "x": 9, "y": 9})",
            {"Began D", "Stationary H", "Ended U", "Began D", "Ended U", "None -"}},
        PhaseCase{
            "a cancelled touch; the mouse has no cancel and is released",
            R"({"frame": 1, "type": "down", "x": 5, "y": 5}, {"frame": 3, "type": "cancel", "x": 5, "y": 5})",
            {"Began D", "Stationary H", "Canceled U", "None -"}},
        PhaseCase{
            "a move to where the finger already is leaves it stationary",
            R"({"frame": 1, "type": "down", "x": 5, "y": 5}, {"frame": 2, "type": "move", "x": 5, "y": 5},
                     {"frame": 3, "type": "move", "x": 6, "y": 5})",
            {"Began D", "Stationary H", "Moved H"}},
        PhaseCase{
            "a move without a press moves only the mouse",
            R"({"frame": 1, "type": "move", "x": 30, "y": 30}, {"frame": 2, "type": "down", "x": 30, "y": 30})",
            {"None -", "Began D"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ScriptedKeys, BackIsReleasedOnlyInItsFrame) {
  TestWorld w;
  InstallScript(w, R"({"events": [{"frame": 3, "type": "key", "key": "back"}]})");
  const auto seen = RunAndObserve(w, 4);
  EXPECT_EQ((std::vector<bool>{seen[0].backReleased, seen[1].backReleased, seen[2].backReleased,
                               seen[3].backReleased}),
            (std::vector<bool>{false, false, true, false}));
}

// Finger ids 4 and 9 are neither consecutive nor indices, so mixing up an id with a position in
// the touch list would show.
TEST(FedTouches, ASecondFingerIsIgnoredByReadersOfTheFirstTouch) {
  TestWorld w;
  InputState& input = InstallInput(w.E(), {});
  // Pushed events become visible only when the next frame runs, so pushing comes first and
  // observing last.
  auto frame = [&](std::vector<InputEvent> events) {
    for (const InputEvent& e : events) input.Push(e);
    w.Frames(1);
    return Observe(input).touch;
  };
  using K = InputEventKind;
  EXPECT_EQ(frame({InputEvent::Touch(K::TouchDown, 4, {10, 10})}),
            (FirstTouchView{TouchPhase::Began, {10, 10}, {}}));

  // Finger 9 landing must not disturb finger 4, which stays at index 0 and turns Stationary
  // because nothing moved it.
  EXPECT_EQ(frame({InputEvent::Touch(K::TouchDown, 9, {500, 500})}),
            (FirstTouchView{TouchPhase::Stationary, {10, 10}, {}}));
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(1).fingerId, 9);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);

  EXPECT_EQ(frame({InputEvent::Touch(K::TouchMove, 9, {600, 650})}),
            (FirstTouchView{TouchPhase::Stationary, {10, 10}, {}}));
  // From {500, 500} to {600, 650}; the delta belongs to finger 9 and leaves the first touch at
  // rest.
  EXPECT_EQ(input.GetTouch(1).deltaPosition, (Vec2{100, 150}));

  // Two fingers change in one frame: 4 moves while 9 lifts, and each must get its own phase.
  EXPECT_EQ(frame({InputEvent::Touch(K::TouchMove, 4, {20, 10}),
                   InputEvent::Touch(K::TouchUp, 9, {600, 650})}),
            (FirstTouchView{TouchPhase::Moved, {20, 10}, {10, 0}}));
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);

  // The release also moves the finger, from {20, 10} to {25, 15}, so Ended comes with a delta of
  // {5, 5}.
  EXPECT_EQ(frame({InputEvent::Touch(K::TouchUp, 4, {25, 15})}),
            (FirstTouchView{TouchPhase::Ended, {25, 15}, {5, 5}}));
  // Finger 9 ended a frame earlier and has dropped out; finger 4 still counts in the frame that
  // reports its end.
  EXPECT_EQ(input.TouchCount(), 1);
  // Fingers never touched the mouse.
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));

  frame({});
  EXPECT_EQ(input.TouchCount(), 0);
  // Asking for a touch that does not exist yields finger id -1, which tells it apart from a real
  // finger.
  EXPECT_EQ(input.GetTouch(0).fingerId, -1);
}

TEST(FedTouches, FirstTouchIsTheEarliestFingerStillDown) {
  TestWorld w;
  InputState& input = InstallInput(w.E(), {});
  using K = InputEventKind;
  // Both fingers land before the same frame, so the order of the pushes decides which is first.
  input.Push(InputEvent::Touch(K::TouchDown, 1, {1, 1}));
  input.Push(InputEvent::Touch(K::TouchDown, 2, {2, 2}));
  w.Frames(1);
  input.Push(InputEvent::Touch(K::TouchUp, 1, {1, 1}));
  w.Frames(1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);  // reported ended in its frame...
  w.Frames(1);
  ASSERT_EQ(input.TouchCount(), 1);  // ...and gone the next: the second finger moves up to index 0
  EXPECT_EQ(input.GetTouch(0).fingerId, 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(Platforms, NamesRoundTripAndUnknownNamesAreRefused) {
  for (Platform p :
       {Platform::Android, Platform::Linux, Platform::Windows, Platform::MacOS, Platform::Editor}) {
    // Parsing writes into this variable and reports success through the return value.
    Platform parsed = Platform::Linux;
    ASSERT_TRUE(ParsePlatform(PlatformName(p), parsed)) << PlatformName(p);
    EXPECT_EQ(parsed, p);
  }
  // Matching is exact: a capital letter, a trailing space, an unlisted name and an empty one are
  // refused.
  for (const char* bad : {"", "Android", "ios", "linux "}) {
    // Starts as Editor, which none of the bad names resembles, so a write on failure would be
    // noticed.
    Platform parsed = Platform::Editor;
    EXPECT_FALSE(ParsePlatform(bad, parsed)) << '"' << bad << '"';
    EXPECT_EQ(parsed, Platform::Editor) << "left untouched";
  }
#if defined(__linux__) && !defined(__ANDROID__)
  EXPECT_EQ(NativePlatform(), Platform::Linux);
#endif
}

TEST(Platforms, TheInstalledInputSeesTheChosenPlatform) {
  TestWorld w;
  InputSettings settings;
  settings.platform = Platform::Editor;
  InstallInput(w.E(), settings);
  // Looked up through the engine, as game code would, to show that InstallInput registered the
  // module under the Input interface.
  const Input* input = w.E().Module<Input>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->CurrentPlatform(), Platform::Editor);
  EXPECT_TRUE(input->IsEditor());
}

}  // namespace
}  // namespace ts::testing
