/*
 * Steps a Fade one frame at a time and checks two things: the cover it gives the FadeMaskDrawer on
 * the same object, and the frame in which its action runs. FadeOut takes the cover from 0 to 1,
 * FadeIn from 1 to 0. The call itself makes the first step, later frames make one more each, and
 * the action follows one frame after the cover lands on its end. FadeWorld loads the overlay scene
 * and runs one frame before a test calls a fade.
 */
#include "game/scenes/Fade.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderComponents.h"
#include "engine/render/detail/FadeMaskDrawer.h"
#include "tests/scenario/GameWorld.h"

namespace ts::testing {
namespace {

using game::Fade;

// A fade overlay on its own; frames of 0.03 s.
struct FadeWorld {
  static constexpr float kStep = 0.03f;
  GameWorld w{RegisterRenderComponents};
  Fade* fade = nullptr;
  FadeMaskDrawer* drawer = nullptr;

  explicit FadeWorld(float authoredCover = 0.0f) {
    w.Write("scenes/Overlay.json", R"({"objects": [{"name": "FadeCanvas", "components": [
      {"type": "Fade", "cutoutRange": )" +
                                       std::to_string(authoredCover) +
                                       R"(}, {"type": "FadeMaskDrawer"}]}]})");
    w.E().LoadScene("Overlay", LoadMode::Single);
    fade = w.E().FindObject("FadeCanvas")->GetComponent<Fade>();
    drawer = w.E().FindObject("FadeCanvas")->GetComponent<FadeMaskDrawer>();
    Frame();  // first active: the drawer takes the authored cover
  }
  void Frame(float dt = kStep) { w.Frames(1, dt); }
};

TEST(Fade, AuthoredCoverIsHandedToTheDrawerWhenFirstActive) {
  FadeWorld covered(1.0f);
  EXPECT_FLOAT_EQ(covered.drawer->Range(), 1.0f);
  FadeWorld clear(0.0f);
  EXPECT_FLOAT_EQ(clear.drawer->Range(), 0.0f);
  EXPECT_FALSE(clear.drawer->IsDrawing());
}

TEST(Fade, FadeOutOfPointTwoSecondsAtPointZeroThreeFrameByFrame) {
  FadeWorld f;
  int actionFrame = -1;
  int frame = 0;  // the frame of the call is frame 0
  f.fade->FadeOut(0.2f, [&] { actionFrame = frame; });
  std::vector<float> values{f.drawer->Range()};
  // The loop advances the outer frame, not a counter of its own: the action captured that variable
  // by reference and reads it to record when it ran.
  for (frame = 1; frame <= 10; ++frame) {
    f.Frame();
    values.push_back(f.drawer->Range());
  }
  // The call is step 1 and step n gives n x 0.03 / 0.2, so frame 5 has 0.9. Frame 6 overshoots to
  // 1.05 without a clamp, and frame 7 sets the end value.
  const std::vector<float> expected{0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f,
                                    1.05f, 1.0f, 1.0f,  1.0f, 1.0f};
  ASSERT_EQ(values.size(), expected.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_NEAR(values[i], expected[i], 1e-5f) << "frame " << i;
  EXPECT_EQ(values[7], 1.0f);  // exactly the end value on frame 7
  EXPECT_EQ(actionFrame, 8);
  EXPECT_EQ(f.fade->cutoutRange, 1.0f);
}

TEST(Fade, ActionRunsOnFrameTimeOverStepPlusTwo) {
  struct Case {
    float time, dt;
    int actionFrame;
  };
  // floor(time / dt) + 2, with times that fall clear of a frame boundary.
  for (const Case c : {Case{0.2f, 0.03f, 8}, Case{0.3f, 1.0f / 32.0f, 11}, Case{0.2f, 0.25f, 2},
                       Case{1.0f, 0.3f, 5}}) {
    FadeWorld f;
    // The fade's first step uses the length of the current frame, so a frame of c.dt has to come
    // before the call; the constructor's frame was 0.03 s long.
    f.Frame(c.dt);
    int frame = 0;
    int actionFrame = -1;
    f.fade->FadeIn(c.time, [&] { actionFrame = frame; });
    // For 0.3 s at 1/32 s, 0.3 x 32 = 9.6, so the action is due in frame 9 + 2 = 11. The three
    // extra frames let a late or repeated action show up as a wrong number.
    for (frame = 1; frame <= c.actionFrame + 3; ++frame) f.Frame(c.dt);
    EXPECT_EQ(actionFrame, c.actionFrame) << "time " << c.time << " dt " << c.dt;
  }
}

TEST(Fade, FadeInCutsOffARunningFadeOutWhoseActionNeverRuns) {
  FadeWorld f;
  bool fadeOutDone = false, fadeInDone = false;
  f.fade->FadeOut(0.2f, [&] { fadeOutDone = true; });
  f.Frame();
  f.Frame();
  EXPECT_NEAR(f.drawer->Range(), 0.45f, 1e-5f);
  f.fade->FadeIn(0.3f, [&] { fadeInDone = true; });
  // The fade-in starts from its own end, fully covered, less this frame's share.
  EXPECT_NEAR(f.drawer->Range(), 1.0f - 0.03f / 0.3f, 1e-5f);
  for (int i = 0; i < 20; ++i) f.Frame();
  EXPECT_FALSE(fadeOutDone);
  EXPECT_TRUE(fadeInDone);
  EXPECT_EQ(f.drawer->Range(), 0.0f);
}

TEST(Fade, FadeOutCutsOffARunningFadeInAndStartsFromUncovered) {
  FadeWorld f(1.0f);
  bool fadeInDone = false;
  f.fade->FadeIn(0.3f, [&] { fadeInDone = true; });
  f.Frame();
  f.fade->FadeOut(0.2f);
  // The fade-in had brought the cover down to 0.8; 0.15 is the first step counted from 0, so that
  // cover is not carried over.
  EXPECT_NEAR(f.drawer->Range(), 0.15f, 1e-5f);
  for (int i = 0; i < 20; ++i) f.Frame();
  EXPECT_FALSE(fadeInDone);
  EXPECT_EQ(f.drawer->Range(), 1.0f);
}

TEST(Fade, FadeOutWithoutActionEndsCoveredAndCallsNothing) {
  FadeWorld f;
  f.fade->FadeOut(0.2f);
  for (int i = 0; i < 12; ++i) f.Frame();
  EXPECT_EQ(f.drawer->Range(), 1.0f);
  EXPECT_EQ(f.w.E().RunningTaskCount(), 0);
}

TEST(Fade, FadeInEndsAtExactlyZeroWhateverTheLastStep) {
  for (const float lastStep : {0.03f, 0.001f, 0.29f, 2.0f}) {
    FadeWorld f(1.0f);
    f.fade->FadeIn(0.3f);
    // The call and nine frames make ten steps of 0.03 s, 0.3 s in all, so the odd-sized frame
    // comes right at the end of the fade.
    for (int i = 0; i < 9; ++i) f.Frame();
    f.Frame(lastStep);
    for (int i = 0; i < 3; ++i) f.Frame();
    EXPECT_EQ(f.drawer->Range(), 0.0f) << lastStep;
    EXPECT_EQ(f.fade->cutoutRange, 0.0f);
    EXPECT_FALSE(f.drawer->IsDrawing());
  }
}

TEST(Fade, ActionMayStartTheNextFadeOnTheSameFade) {
  // As a transition does: the fade-out's action starts the fade-in, which then runs to its end.
  FadeWorld f;
  int fadeIns = 0;
  f.fade->FadeOut(0.2f, [&] { f.fade->FadeIn(0.3f, [&] { ++fadeIns; }); });
  for (int i = 0; i < 8; ++i) f.Frame();
  EXPECT_NEAR(f.drawer->Range(), 1.0f - 0.03f / 0.3f,
              1e-5f);  // the fade-in began in the action's frame
  for (int i = 0; i < 20; ++i) f.Frame();
  EXPECT_EQ(fadeIns, 1);
  EXPECT_EQ(f.drawer->Range(), 0.0f);
  EXPECT_EQ(f.w.E().RunningTaskCount(), 0);
}

TEST(Fade, FadeOfNoLengthLandsOnItsEndAtOnce) {
  FadeWorld f;
  bool done = false;
  // With no length the cover lands within the call, so the action needs one frame instead of two,
  // but it still never runs inside the call.
  f.fade->FadeOut(0.0f, [&] { done = true; });
  EXPECT_EQ(f.drawer->Range(), 1.0f);
  EXPECT_FALSE(done);
  f.Frame();
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace ts::testing
