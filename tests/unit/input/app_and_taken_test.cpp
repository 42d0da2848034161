/*
 * Checks two things game code can ask of the input: whether the app is in the background, and
 * whether the current press has been taken by the UI. Both are driven by JSON scripts whose events
 * carry a frame number counted from 1. A test installs the script, runs frames, and compares what
 * was observed after them with a table. The TakenPresses tests also call TakePress between frames,
 * and there the timing decides the outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InstallInput.h"
#include "tests/support/TestWorld.h"
#include "tests/unit/input/InputProbe.h"

namespace ts::testing {
namespace {

// The script has to be on disk before InstallInput is called, since a file that cannot be read
// makes the installation throw.
InputState& InstallScript(TestWorld& w, const std::string& script) {
  w.Write("script.json", script);
  InputSettings settings;
  settings.scriptPath = (w.content.Path() / "script.json").string();
  return InstallInput(w.E(), settings);
}

// Element 0 of the result belongs to frame 1, so a change scripted for frame 2 first shows at
// index 1.
std::vector<bool> BackgroundByFrame(TestWorld& w, int frames) {
  std::vector<bool> out;
  for (const FrameView& v : RunAndObserve(w, frames)) out.push_back(v.background);
  return out;
}

TEST(AppState, TheScriptedLifecycleHoldsFromItsFrameUntilTheNextChange) {
  TestWorld w;
  InstallScript(w, R"({"events": [{"frame": 2, "type": "app", "state": "background"},
                                  {"frame": 3, "type": "app", "state": "background"},
                                  {"frame": 5, "type": "app", "state": "foreground"},
                                  {"frame": 6, "type": "app", "state": "foreground"}]})");
  EXPECT_EQ(BackgroundByFrame(w, 7),
            (std::vector<bool>{false, true, true, true, false, false, false}))
      << "a repeated state changes nothing";
}

TEST(AppState, ALeaveAndAReturnInOneFrameAreEachShownForAFrame) {
  TestWorld w;
  InstallScript(w, R"({"events": [{"frame": 2, "type": "app", "state": "background"},
                                  {"frame": 2, "type": "app", "state": "foreground"}]})");
  // Both changes are scripted for frame 2. The leave shows in frame 2 and the return waits until
  // frame 3; merging them would hide the leave from code that looks once per frame.
  EXPECT_EQ(BackgroundByFrame(w, 4), (std::vector<bool>{false, true, false, false}));
}

TEST(AppState, LeavingCancelsTheScriptedPointerWhereItWasAndItsLaterReleaseEndsNothing) {
  TestWorld w;
  InstallScript(w, R"({"events": [{"frame": 1, "type": "down", "x": 10, "y": 20},
                                  {"frame": 2, "type": "move", "x": 30, "y": 40},
                                  {"frame": 3, "type": "app", "state": "background"},
                                  {"frame": 5, "type": "app", "state": "foreground"},
                                  {"frame": 6, "type": "up", "x": 30, "y": 40}]})");
  const auto views = RunAndObserve(w, 7);
  ASSERT_EQ(views.size(), 7u);
  // Index 2 is frame 3, when the app leaves. The cancel event carries no position of its own, so
  // the expected {30, 40} comes from the move in frame 2.
  EXPECT_EQ(views[2].touch.phase, TouchPhase::Canceled) << "the system took the finger away";
  EXPECT_EQ(views[2].touch.position, (Vec2{30, 40}));
  EXPECT_TRUE(views[2].mouse.up);
  EXPECT_EQ(views[2].mouse.position, (Vec2{30, 40}));
  EXPECT_TRUE(views[2].background);
  // Covers frames 4 to 7, including the scripted "up" in frame 6. The cancel already ended that
  // press, so the release must not show a second end.
  for (int i = 3; i < 7; ++i) {
    EXPECT_FALSE(views[static_cast<std::size_t>(i)].touch.phase.has_value()) << "frame " << i + 1;
    EXPECT_FALSE(views[static_cast<std::size_t>(i)].mouse.held) << "frame " << i + 1;
    EXPECT_FALSE(views[static_cast<std::size_t>(i)].mouse.up) << "frame " << i + 1;
  }
}

// What a reader of the plain pointer is told: is the first touch / the primary button the UI's?
struct TakenView {
  bool touchTaken = false;
  bool mouseTaken = false;
  bool operator==(const TakenView&) const = default;
};

TakenView Taken(const Input& input) {
  TakenView v;
  // GetTouch(0) is the first touch. With no touch there is no finger to ask about, and touchTaken
  // stays false.
  if (input.TouchCount() > 0) v.touchTaken = input.TouchTaken(input.GetTouch(0).fingerId);
  v.mouseTaken = input.MouseButtonTaken();
  return v;
}

TEST(TakenPresses, APressTakenByTheUIStaysTakenUntilItsEndIsShown) {
  TestWorld w;
  InputState& input = InstallScript(w, R"({"events": [
    {"frame": 1, "type": "down", "x": 10, "y": 10},
    {"frame": 3, "type": "move", "x": 50, "y": 10},
    {"frame": 4, "type": "up", "x": 50, "y": 10},
    {"frame": 6, "type": "down", "x": 70, "y": 70}]})");
  std::vector<TakenView> seen;
  for (int frame = 1; frame <= 6; ++frame) {
    w.Frames(1);
    // Called after the frame has run and before Taken reads the state, so the frame of the press
    // itself already counts as taken.
    if (frame == 1) input.TakePress();
    if (frame == 3) input.TakePress();  // no press in this frame: nothing more is taken
    seen.push_back(Taken(input));
  }
  const std::vector<TakenView> expected = {{true, true},   {true, true}, {true, true},
                                           {true, true},     // down, held, moved, released
                                           {false, false},   // gone
                                           {false, false}};  // a new press is the pointer's
  // The mark outlives the move and is still set in frame 4, where the release is shown; otherwise
  // a reader would see the end of a press it was never offered. It is gone in frame 5 and does not
  // carry over to the press in frame 6.
  EXPECT_EQ(seen, expected);
}

TEST(TakenPresses, OnlyThePressOfTheFrameIsTaken) {
  TestWorld w;
  InputState& input =
      InstallScript(w, R"({"events": [{"frame": 1, "type": "down", "x": 10, "y": 10}]})");
  w.Frames(2);
  // After two frames the finger is merely held. TakePress acts on a press that began in the
  // current frame, so neither the touch nor the mouse button becomes taken.
  input.TakePress();  // the finger went down a frame ago
  EXPECT_EQ(Taken(input), (TakenView{false, false}));
}

}  // namespace
}  // namespace ts::testing
