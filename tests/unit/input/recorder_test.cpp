/*
 * Checks that a recorded session, played back as a script, shows the same frames as the live run.
 * A first engine runs with recordPath set, fed by a script or by pushed events, and its views are
 * kept. After it has shut down, a second engine plays the recording and the two lists are
 * compared. The order is essential, because shutdown is what finishes the file.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/ContentFiles.h"
#include "engine/input/InstallInput.h"
#include "engine/input/detail/InputScriptFormat.h"
#include "tests/support/TestWorld.h"
#include "tests/unit/input/InputProbe.h"

namespace ts::testing {
namespace {

// Plays a recorded file in a fresh engine and returns what its frames show.
std::vector<FrameView> PlayBack(const std::string& path, int frames) {
  TestWorld w;
  InputSettings settings;
  settings.scriptPath = path;
  InstallInput(w.E(), settings);
  return RunAndObserve(w, frames);
}

void ExpectSameFrames(const std::vector<FrameView>& live, const std::vector<FrameView>& replayed) {
  // Equal lengths come first because the loop uses one index for both lists. A fatal failure here
  // leaves only this helper, not the test that called it.
  ASSERT_EQ(live.size(), replayed.size());
  for (std::size_t i = 0; i < live.size(); ++i)
    EXPECT_EQ(replayed[i], live[i]) << "frame " << i + 1;
}

TEST(InputRecording, AScriptRecordedAndPlayedBackGivesTheSameFrames) {
  // Declared outside the recording engine's scope, so the folder with the recording is still there
  // for playback.
  TempDir files;
  const std::string recording = (files.Path() / "recorded.json").string();
  // Mixes the awkward cases: fractional positions, a move to the same place, two moves in one
  // frame, and a release with a new press in one frame.
  files.Write("script.json", R"({"events": [
    {"frame": 2, "type": "down", "x": 100, "y": 100},
    {"frame": 3, "type": "move", "x": 100.25, "y": 150},
    {"frame": 4, "type": "move", "x": 100.25, "y": 150},
    {"frame": 6, "type": "move", "x": 130, "y": 151},
    {"frame": 6, "type": "move", "x": 131, "y": 152.5},
    {"frame": 8, "type": "up", "x": 140, "y": 160},
    {"frame": 8, "type": "down", "x": 10, "y": 10},
    {"frame": 9, "type": "key", "key": "back"},
    {"frame": 11, "type": "cancel", "x": 12, "y": 11},
    {"frame": 12, "type": "down", "x": 50, "y": 60},
    {"frame": 12, "type": "up", "x": 50, "y": 60},
    {"frame": 14, "type": "key", "key": "back"},
    {"frame": 14, "type": "app", "state": "background"},
    {"frame": 15, "type": "app", "state": "foreground"}]})");
  // The last event is in frame 15; one more frame shows the state after it.
  constexpr int kFrames = 16;
  std::vector<FrameView> live;
  {
    TestWorld w;
    InputSettings settings;
    settings.scriptPath = (files.Path() / "script.json").string();
    settings.recordPath = recording;
    InstallInput(w.E(), settings);
    live = RunAndObserve(w, kFrames);
    w.E().Shutdown();
  }
  ExpectSameFrames(live, PlayBack(recording, kFrames));
}

// The live mouse and finger 0 report the same gesture twice, and playback has to rebuild both from
// a single scripted pointer.
TEST(InputRecording, ALiveMouseWithASecondFingerPlaysBackFrameByFrame) {
  TempDir files;
  const std::string recording = (files.Path() / "recorded.json").string();
  using K = InputEventKind;
  // What the window delivers on a desktop: the left button drives the mouse and finger 0; a
  // touchscreen finger comes and goes while the button is held.
  const std::map<int, std::vector<InputEvent>> feed = {
      {2,
       {InputEvent::Mouse(K::MouseDown, 0, {40, 50}),
        InputEvent::Touch(K::TouchDown, 0, {40, 50})}},
      {3, {InputEvent::Touch(K::TouchDown, 1, {300, 300})}},
      {4,
       {InputEvent::Mouse(K::MouseMove, 0, {45, 58}), InputEvent::Touch(K::TouchMove, 0, {45, 58}),
        InputEvent::Touch(K::TouchMove, 1, {310, 300})}},
      {5, {InputEvent::Touch(K::TouchUp, 1, {310, 300})}},
      {7, {InputEvent::Mouse(K::MouseUp, 0, {46, 60}), InputEvent::Touch(K::TouchUp, 0, {46, 60})}},
      {8, {InputEvent::KeyReleased(Key::Back)}},
  };
  constexpr int kFrames = 10;
  std::vector<FrameView> live;
  {
    TestWorld w;
    InputSettings settings;
    settings.recordPath = recording;
    InputState& input = InstallInput(w.E(), settings);
    for (int frame = 1; frame <= kFrames; ++frame) {
      // Frames without an entry get no events, which checks that resting frames are reproduced
      // too.
      if (auto it = feed.find(frame); it != feed.end())
        for (const InputEvent& e : it->second) input.Push(e);
      // Events are pushed before the frame that should show them, so the map's keys match the
      // frame numbers.
      w.Frames(1);
      live.push_back(Observe(input));
    }
    w.E().Shutdown();
  }
  ExpectSameFrames(live, PlayBack(recording, kFrames));

  // The second finger is not in the script: it has one pointer.
  const auto events = LoadInputScript(recording);
  std::vector<std::string> types;
  for (const ScriptEvent& e : events) types.push_back(ScriptEventTypeName(e.type));
  // Ten pushed pointer events shrink to three: "down" from frame 2, "move" from 4 and "up" from 7.
  // Finger 1's down, move and up leave no trace.
  EXPECT_EQ(types, (std::vector<std::string>{"down", "move", "up", "key"}));
}

TEST(InputRecording, ARunWithoutInputRecordsAnEmptyScript) {
  TempDir files;
  const std::string recording = (files.Path() / "recorded.json").string();
  {
    TestWorld w;
    InputSettings settings;
    settings.recordPath = recording;
    InstallInput(w.E(), settings);
    w.Frames(3);
  }  // the engine's shutdown finishes the file
  // Loading succeeds only if a readable script was written, so a run without input must still
  // leave a valid file with an empty event list.
  EXPECT_TRUE(LoadInputScript(recording).empty());
}

}  // namespace
}  // namespace ts::testing
