/*
 * Presses buttons that ask SceneChange for a new screen and checks, often to the frame, when the
 * sound, the load, the music and the isLoading flag change. A plain change sounds at the tap and
 * loads when the fade-out ends; a stage load sounds when the fade-out ends and loads StageCommon
 * plus the stage scene two frames later. Both then fade in, and isLoading stays true until that is
 * over, so further requests start nothing meanwhile. Later tests cover the music of each stage
 * range and requests that must be refused, such as a number outside the lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/SharedState.h"
#include "game/scenes/SceneChange.h"
#include "tests/scenario/scenes/ScenesWorld.h"

namespace ts::testing {
namespace {

using game::SceneChange;
using game::ShareData;

// With frames of 1/32 s the 0.2 s fade-out calls back on frame floor(0.2 * 32) + 2 = 8 after the
// tap, and the 0.3 s fade-in on frame floor(0.3 * 32) + 2 = 11 after it starts.
constexpr std::uint64_t kFadeOutFrames = 8;
constexpr std::uint64_t kFadeInFrames = 11;
// A plain change therefore lasts 8 + 11 = 19 frames and a stage load 8 + 2 + 11 = 21, both inside
// the 60 frames that UntilSettled runs at most.
constexpr std::uint64_t kCoveredFrames =
    2;  // a stage load waits two frames with the screen covered

TEST(SceneChange, SceneChangeFrameByFrame) {
  ScenesWorld s;
  s.Start("NewTitle");
  LogCapture log;
  // Tap returns the frame it ran in, so counting starts at the tap itself, and SoundsFrom(tap)
  // leaves out the title music that began in Start.
  const std::uint64_t tap = s.Tap("Start");
  EXPECT_TRUE(SceneChange::isLoading);
  // The select sound at the tap.
  EXPECT_EQ(s.SoundsFrom(tap), (std::vector<Sound>{{tap, "SELECT_TAP_BUTTOM_SE"}}));

  s.Frames(static_cast<int>(kFadeOutFrames) - 1);  // covered, one frame before the fade-out's end
  EXPECT_EQ(s.E().ActiveSceneName(), "NewTitle");
  EXPECT_EQ(s.Cover(), 1.0f);
  EXPECT_FALSE(log.Contains("info: FadeOut "));
  s.Frames(1);
  EXPECT_EQ(s.E().FrameCount(), tap + kFadeOutFrames);
  EXPECT_TRUE(log.Contains("info: FadeOut "));
  EXPECT_EQ(s.LoadFrames("StageSelect"), std::vector<std::uint64_t>{tap + kFadeOutFrames});
  EXPECT_EQ(s.LoadedScenes(), std::vector<std::string>{"StageSelect"});
  // The load request and the start of the fade-in fall in the same frame.
  EXPECT_NEAR(s.Cover(), 1.0f - kFrame / 0.3f, 1e-5f);

  // isLoading clears only when the fade-in has completed.
  s.Frames(static_cast<int>(kFadeInFrames) - 1);
  EXPECT_TRUE(SceneChange::isLoading);
  // The cover is back at zero one frame before the flag clears: ten steps of (1/32) / 0.3 = 0.104
  // pass the end on the ninth frame after the load, the tenth sets 0 and the eleventh runs the end
  // action.
  EXPECT_EQ(s.Cover(), 0.0f);
  s.Frames(1);
  EXPECT_FALSE(SceneChange::isLoading);
  EXPECT_EQ(s.E().FrameCount(), tap + kFadeOutFrames + kFadeInFrames);
  // The title music went on; nothing else sounded.
  EXPECT_EQ(s.SoundsFrom(tap), (std::vector<Sound>{{tap, "SELECT_TAP_BUTTOM_SE"}}));
  EXPECT_EQ(s.Music(), "title");
}

TEST(SceneChange, StageLoadSoundsAtTheEndOfTheFadeOutAndLoadsTwoFramesLater) {
  ScenesWorld s;
  s.Start("StageSelect");
  const std::uint64_t tap = s.Tap("Stage3");
  EXPECT_TRUE(SceneChange::isLoading);
  // Stored at the tap, eight frames before the sound and ten before the load.
  EXPECT_EQ(ShareData::instance()->OpenStageNum, 3);
  EXPECT_TRUE(s.SoundsFrom(tap).empty());  // no sound at the tap

  s.Frames(static_cast<int>(kFadeOutFrames));
  const std::uint64_t fadedOut = tap + kFadeOutFrames;
  EXPECT_EQ(s.SoundsFrom(tap), (std::vector<Sound>{{fadedOut, "SELECT_TAP_BUTTOM_SE"}}));
  EXPECT_EQ(s.E().ActiveSceneName(), "StageSelect");

  s.Frames(static_cast<int>(kCoveredFrames));
  const std::uint64_t load = fadedOut + kCoveredFrames;
  EXPECT_EQ(s.LoadFrames("StageCommon"), std::vector<std::uint64_t>{load});
  EXPECT_EQ(s.LoadFrames("Stage_03"), std::vector<std::uint64_t>{load});
  EXPECT_EQ(s.LoadedScenes(), (std::vector<std::string>{"StageCommon", "Stage_03"}));
  EXPECT_EQ(s.E().ActiveSceneName(), "StageCommon");
  EXPECT_FALSE(s.BackKey().canReturn);
  EXPECT_NEAR(s.Cover(), 1.0f - kFrame / 0.3f, 1e-5f);

  s.Frames(static_cast<int>(kFadeInFrames) - 1);
  EXPECT_TRUE(SceneChange::isLoading);
  s.Frames(1);
  EXPECT_FALSE(SceneChange::isLoading);
  // Entering a stage from the stage select screen keeps the title music.
  EXPECT_EQ(s.Music(), "title");
}

TEST(SceneChange, TwoButtonsInOneFrameStartOneTransition) {
  ScenesWorld s;
  s.Start("StageSelect");
  const std::uint64_t frame = s.InNextFrame([&] {
    // Back is pressed first and sets isLoading, so the stage press after it in the same frame is
    // refused. OpenStageNum staying 0 below shows that a refused stage request does not store its
    // number either.
    s.E().FindObject("Back")->GetComponent<UIButton>()->Press();
    s.E().FindObject("Stage3")->GetComponent<UIButton>()->Press();
  });
  s.UntilSettled();
  EXPECT_EQ(s.LoadedScenes(), std::vector<std::string>{"NewTitle"});
  EXPECT_EQ(ShareData::instance()->OpenStageNum, 0);
  EXPECT_EQ(s.SoundsFrom(frame), (std::vector<Sound>{{frame, "BACK_BUTTOM_SE"}}));
}

TEST(SceneChange, ButtonDuringTheFadeInDoesNothingAndWorksOnceItHasCompleted) {
  ScenesWorld s;
  s.Start("StageSelect");
  s.Tap("Back");
  s.Frames(static_cast<int>(kFadeOutFrames) + 3);  // the title is loaded; its fade-in runs
  ASSERT_EQ(s.E().ActiveSceneName(), "NewTitle");
  ASSERT_TRUE(SceneChange::isLoading);
  // Falls 12 frames after the first tap, four into the fade-in.
  const std::uint64_t early = s.Tap("Start");
  EXPECT_TRUE(s.SoundsFrom(early).empty());
  s.UntilSettled();
  EXPECT_EQ(s.E().ActiveSceneName(), "NewTitle");
  EXPECT_EQ(s.LoadFrames("StageSelect").size(), 1u);  // only the first screen's load

  const std::uint64_t again = s.Tap("Start");
  EXPECT_TRUE(SceneChange::isLoading);
  EXPECT_EQ(s.SoundsFrom(again), (std::vector<Sound>{{again, "SELECT_TAP_BUTTOM_SE"}}));
  s.UntilSettled();
  EXPECT_EQ(s.E().ActiveSceneName(), "StageSelect");
}

TEST(SceneChange, ChangeReturnDuringATransitionOnlyLogs) {
  ScenesWorld s;
  s.StartStage(2);
  s.Tap("Retry");
  LogCapture log;
  // Retry has set isLoading one frame earlier. The log line still comes, so the refusal shows only
  // in the missing back sound and the missing StageSelect load.
  const std::uint64_t frame = s.Tap("Select");
  EXPECT_EQ(log.Count("info: Tap a Return Button"), 1);
  s.UntilSettled();
  EXPECT_EQ(s.LoadedScenes(), (std::vector<std::string>{"StageCommon", "Stage_02"}));
  for (const Sound& sound : s.SoundsFrom(frame)) EXPECT_NE(sound.clip, "BACK_BUTTOM_SE");
  EXPECT_TRUE(s.LoadFrames("StageSelect").empty());
}

TEST(SceneChange, ChangeReturnGoesBackToStageSelectWithTheTitleMusic) {
  ScenesWorld s;
  s.StartStage(10);
  s.Tap("Next");  // stage 11: a change of music
  s.UntilSettled();
  s.Frames(64);  // the title music has faded out and the stage's has started
  ASSERT_EQ(s.Music(), "STAGE_PT2");
  LogCapture log;
  const std::uint64_t tap = s.Tap("Select");
  EXPECT_TRUE(log.Contains("info: Tap a Return Button"));
  EXPECT_EQ(s.SoundsFrom(tap).front(), (Sound{tap, "BACK_BUTTOM_SE"}));
  s.UntilSettled();
  s.Frames(64);
  EXPECT_EQ(s.LoadedScenes(), std::vector<std::string>{"StageSelect"});
  EXPECT_EQ(s.Music(), "title");
}

struct MusicCase {
  const char* name;
  int fromStage;
  const char* button;
  std::vector<std::string> scenes;  // loaded afterwards
  int openStage;                    // ShareData.OpenStageNum afterwards
  const char* music;                // playing afterwards
  friend void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }
};

class SceneChangeMusic : public ::testing::TestWithParam<MusicCase> {};

TEST_P(SceneChangeMusic, MusicFollowsTheStageNumberOnlyOnNextStage) {
  const MusicCase& c = GetParam();
  ScenesWorld s;
  s.StartStage(c.fromStage);
  s.Tap(c.button);
  s.UntilSettled();
  s.Frames(64);  // long enough for any fade of the music to end
  EXPECT_EQ(s.LoadedScenes(), c.scenes);
  EXPECT_EQ(ShareData::instance()->OpenStageNum, c.openStage);
  EXPECT_EQ(s.Music(), c.music);
}

// StartStage leaves the title music playing, so the Retry case expects title although stage 5
// belongs to STAGE_PT1. Next asks for the music of the stage it opens: 10 to 11 crosses into
// STAGE_PT2, while 9 to 10 stays in STAGE_PT1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneChangeMusic,
    ::testing::Values(
        MusicCase{"NextFromStage1", 1, "Next", {"StageCommon", "Stage_02"}, 2, "STAGE_PT1"},
        MusicCase{"NextFromStage3", 3, "Next", {"StageCommon", "Stage_04"}, 4, "STAGE_PT1"},
        MusicCase{"NextFromStage9", 9, "Next", {"StageCommon", "Stage_10"}, 10, "STAGE_PT1"},
        MusicCase{"NextFromStage10", 10, "Next", {"StageCommon", "Stage_11"}, 11, "STAGE_PT2"},
        MusicCase{"NextFromStage20", 20, "Next", {"StageCommon", "Stage_21"}, 21, "STAGE_PT3"},
        MusicCase{"RetryKeepsTheMusic", 5, "Retry", {"StageCommon", "Stage_05"}, 5, "title"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneChange, StageMusicNames) {
  struct Case {
    int stage;
    const char* music;
  };
  // The expected names fit (stage - 1) / 10 + 1 in integer division: 10 gives 0 + 1, 11 gives 1 +
  // 1 and 100 gives 9 + 1. Stage 0 also gives 1, because -1 / 10 truncates to 0.
  for (const Case c :
       {Case{0, "STAGE_PT1"}, Case{1, "STAGE_PT1"}, Case{10, "STAGE_PT1"}, Case{11, "STAGE_PT2"},
        Case{20, "STAGE_PT2"}, Case{21, "STAGE_PT3"}, Case{100, "STAGE_PT10"}})
    EXPECT_EQ(SceneChange::StageBgmName(c.stage), c.music) << c.stage;
}

TEST(SceneChange, RetryAfterNextStageReloadsTheStageNowLoadedAndKeepsItsMusic) {
  ScenesWorld s;
  s.StartStage(10);
  s.Tap("Next");
  s.UntilSettled();
  s.Frames(64);
  ASSERT_EQ(s.Music(), "STAGE_PT2");
  // The Retry button has StageNum 0, so the stage to reload cannot come from the button; it must
  // be stage 11, which Next opened, and not stage 10, where the run began.
  const std::uint64_t tap = s.Tap("Retry");
  s.UntilSettled();
  s.Frames(64);
  EXPECT_EQ(s.LoadedScenes(), (std::vector<std::string>{"StageCommon", "Stage_11"}));
  EXPECT_EQ(s.LoadFrames("Stage_11").size(), 2u);
  EXPECT_EQ(ShareData::instance()->OpenStageNum, 11);
  // One select sound at the end of the fade-out, and the music was not started again.
  EXPECT_EQ(s.SoundsFrom(tap),
            (std::vector<Sound>{{tap + kFadeOutFrames, "SELECT_TAP_BUTTOM_SE"}}));
  EXPECT_EQ(s.Music(), "STAGE_PT2");
}

TEST(SceneChange, CommonSceneAloneKeepsTheStageMusic) {
  ScenesWorld s;
  s.StartStage(10);
  s.Tap("Next");
  s.UntilSettled();
  s.Frames(64);
  // Common asks ChangeScene for entry 2 of the scene list, counted from 0: StageCommon without a
  // stage scene. As a plain change it sounds at the tap, unlike a stage load.
  const std::uint64_t tap = s.Tap("Common");
  s.UntilSettled();
  s.Frames(64);
  EXPECT_EQ(s.LoadedScenes(), std::vector<std::string>{"StageCommon"});
  EXPECT_EQ(s.Music(), "STAGE_PT2");
  EXPECT_EQ(s.SoundsFrom(tap), (std::vector<Sound>{{tap, "SELECT_TAP_BUTTOM_SE"}}));
}

struct OutsideCase {
  const char* name;
  const char* scene;      // the screen the request is made on ("" for stage 21)
  const char* object;     // the SceneChange asked
  int stageNum;           // its StageNum at the request
  const char* operation;  // the operation asked for
  const char* logLine;
  friend void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }
};

class SceneChangeOutsideTheLists : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(SceneChangeOutsideTheLists, StartsNothing) {
  const OutsideCase& c = GetParam();
  ScenesWorld s;
  if (std::string(c.scene).empty()) {
    s.StartStage(kLastStage);
  } else {
    s.Start(c.scene);
  }
  // Taken after the screen is open, because StartStage itself loads scenes and sets OpenStageNum.
  const std::vector<std::string> before = s.LoadedScenes();
  const int openBefore = ShareData::instance()->OpenStageNum;
  LogCapture log;
  const std::uint64_t frame = s.InNextFrame([&] {
    SceneChange& change = s.ChangeOn(c.object);
    change.StageNum = c.stageNum;
    ASSERT_TRUE(change.CallOperation(c.operation));
  });
  EXPECT_FALSE(SceneChange::isLoading);
  EXPECT_TRUE(log.Contains(c.logLine)) << ::testing::PrintToString(log.Lines());
  // Longer than the 21 frames of a full stage load, so a transition that did start would show in
  // the checks below.
  s.Frames(30);
  EXPECT_EQ(s.LoadedScenes(), before);
  EXPECT_EQ(ShareData::instance()->OpenStageNum, openBefore);
  EXPECT_TRUE(s.SoundsFrom(frame).empty());
  EXPECT_EQ(s.Cover(), 0.0f);
}

// The scene list has three entries, so index 3 is the first past its end; stages run from 1 to 21,
// so 0 and 22 are the nearest numbers outside. The last two cases do not go by StageNum: Next asks
// for 21 + 1 = 22 although StageNum is 0, and Retry is refused although StageNum is 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneChangeOutsideTheLists,
    ::testing::Values(
        OutsideCase{"SceneIndexPastTheEnd", "NewTitle", "Start", 3, "ChangeScene",
                    "info: SceneChange: no scene 3 in the scene list; no transition is started"},
        OutsideCase{"NegativeSceneIndex", "StageSelect", "Back", -1, "ChangeScene_toBack",
                    "info: SceneChange: no scene -1 in the scene list; no transition is started"},
        OutsideCase{"StagePastTheEnd", "StageSelect", "Stage3", kLastStage + 1,
                    "ChangeScene_toStage",
                    "info: SceneChange: no stage 22 in the stage list; no transition is started"},
        OutsideCase{"StageZero", "StageSelect", "Stage3", 0, "ChangeScene_toStage",
                    "info: SceneChange: no stage 0 in the stage list; no transition is started"},
        OutsideCase{"NextAfterTheLastStage", "", "Next", 0, "NextStage_toNextStage",
                    "info: SceneChange: no stage 22 in the stage list; no transition is started"},
        OutsideCase{
            "RetryWithNoStageLoaded", "StageSelect", "Stage3", 3, "RetryStage",
            "info: SceneChange: no stage scene is loaded to retry; no transition is started"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneChange, RequestsGoOnWorkingAfterOneOutsideTheLists) {
  ScenesWorld s;
  s.Start("StageSelect");
  s.ChangeOn("Stage3").StageNum = 99;
  // Stage 99 is refused. Had the refusal left isLoading set, the second tap would be ignored and
  // the stage select screen would stay.
  s.Tap("Stage3");
  s.ChangeOn("Stage3").StageNum = 3;
  s.Tap("Stage3");
  s.UntilSettled();
  EXPECT_EQ(s.LoadedScenes(), (std::vector<std::string>{"StageCommon", "Stage_03"}));
}

TEST(SceneChange, WithoutAFadeOverlayNothingStarts) {
  ScenesWorld s;
  s.Start("StageSelect");
  // Switching the object off is enough for SceneChange to treat the overlay as missing. Without a
  // fade there is no end action to load the scene or clear isLoading, so the request must leave
  // the flag clear.
  s.E().FindObject("FadeCanvas")->SetActive(false);
  LogCapture log;
  s.Tap("Back");
  EXPECT_FALSE(SceneChange::isLoading);
  EXPECT_TRUE(
      log.Contains("info: SceneChange: no \"FadeCanvas\" with a Fade; no transition is started"));
  s.Frames(30);
  EXPECT_EQ(s.E().ActiveSceneName(), "StageSelect");
}

TEST(SceneChange, TheFlagIsSharedByEverySceneChangeAndSurvivesTheLoad) {
  ScenesWorld s;
  s.Start("NewTitle");
  s.Tap("Start");
  s.Frames(static_cast<int>(kFadeOutFrames));
  // The SceneChange that started it is gone with the title; the flag still guards.
  EXPECT_EQ(s.E().FindObject("Start"), nullptr);
  EXPECT_TRUE(SceneChange::isLoading);
  // Called directly on the new screen's SceneChange while the fade-in runs. Were the flag kept per
  // object, this fresh one would start a stage load.
  s.ChangeOn("Stage3").ChangeScene_toStage();
  s.UntilSettled();
  EXPECT_EQ(s.LoadedScenes(), std::vector<std::string>{"StageSelect"});
}

}  // namespace
}  // namespace ts::testing
