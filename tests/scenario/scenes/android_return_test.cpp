/*
 * Releases the Android back key on several screens and checks what follows: nothing, a quit, or a
 * change to the title or the stage select screen. A test run over a table opens the screen, sets
 * the state a stage needs, releases the key once and lets the transition finish. The single tests
 * after it cover releases during a fade and the canReturn flag, which a load must clear. Each test
 * builds its own ScenesWorld, which resets the shared SceneChange::isLoading flag at both ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/frame/ResultMenuCtrl.h"
#include "game/scenes/AndroidReturn.h"
#include "game/scenes/SceneChange.h"
#include "tests/scenario/scenes/ScenesWorld.h"

namespace ts::testing {
namespace {

using game::ResultMenuCtrl;
using game::SceneChange;
using R = ResultMenuCtrl::RESULT;

enum class Outcome { Nothing, Quit, ToTitle, ToSelect };

struct BackCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  Platform platform;
  const char* scene;  // the active scene when the key is released
  R result;           // in a stage: the decided result
  bool canReturn;     // in a stage: the result window is done with its advert
  Outcome outcome;
  friend void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
};

// Opens `scene` (a stage is stage 3 over the common scene) with the stage's result decided.
void OpenScreen(ScenesWorld& s, const BackCase& c) {
  if (std::string(c.scene) == "StageCommon") {
    s.StartStage(3);
    // Possible only once StartStage has loaded StageCommon, which holds the UI and back-key
    // objects. canReturn starts at false, so it is set after the first frame.
    DecideResult(*s.E().FindObject("UI")->GetComponent<ResultMenuCtrl>(), c.result);
    s.BackKey().canReturn = c.canReturn;
  } else {
    s.Start(c.scene);
  }
}

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, ActsByScreenAndPlatform) {
  const BackCase& c = GetParam();
  ScenesWorld s(c.platform);
  OpenScreen(s, c);
  const std::vector<std::string> before = s.LoadedScenes();
  LogCapture log;
  const std::uint64_t release = s.Back();
  // Runs no frame for Nothing and Quit, since isLoading is then still false; a move to another
  // screen runs until its fade-in is over.
  s.UntilSettled();

  EXPECT_EQ(s.E().QuitRequested(), c.outcome == Outcome::Quit);
  EXPECT_EQ(log.Contains("info: Tap a Return Button"), c.outcome == Outcome::ToSelect);
  switch (c.outcome) {
    case Outcome::Nothing:
    case Outcome::Quit:
      // Quitting is at once: no sound, no fade, no load.
      EXPECT_TRUE(s.SoundsFrom(release).empty());
      EXPECT_EQ(s.LoadedScenes(), before);
      EXPECT_EQ(s.Cover(), 0.0f);
      break;
    case Outcome::ToTitle:
    case Outcome::ToSelect:
      // Only the first sound is compared; its frame shows that the back sound starts with the
      // release and not after the fade.
      EXPECT_EQ(s.SoundsFrom(release).front(), (Sound{release, "BACK_BUTTOM_SE"}));
      EXPECT_EQ(s.LoadedScenes(), std::vector<std::string>{
                                      c.outcome == Outcome::ToTitle ? "NewTitle" : "StageSelect"});
      EXPECT_EQ(s.Music(), "title");
      break;
  }
}

// In a stage both conditions count: NONE with canReturn true and SUCCESS with canReturn false do
// nothing, while SUCCESS or FAILURE with true goes to stage select. The cases on Linux, Windows,
// macOS and in the editor repeat states that act on Android and expect nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKey,
    ::testing::Values(
        BackCase{"TitleOnAndroidQuits", Platform::Android, "NewTitle", R::NONE, false,
                 Outcome::Quit},
        BackCase{"TitleOnLinux", Platform::Linux, "NewTitle", R::NONE, false, Outcome::Nothing},
        BackCase{"TitleInTheEditor", Platform::Editor, "NewTitle", R::NONE, false,
                 Outcome::Nothing},
        BackCase{"SelectOnAndroidGoesToTheTitle", Platform::Android, "StageSelect", R::NONE, false,
                 Outcome::ToTitle},
        BackCase{"SelectOnWindows", Platform::Windows, "StageSelect", R::NONE, false,
                 Outcome::Nothing},
        BackCase{"StageDuringPlay", Platform::Android, "StageCommon", R::NONE, false,
                 Outcome::Nothing},
        BackCase{"StageWithoutResult", Platform::Android, "StageCommon", R::NONE, true,
                 Outcome::Nothing},
        BackCase{"StageClearBeforeTheAdvertIsOver", Platform::Android, "StageCommon", R::SUCCESS,
                 false, Outcome::Nothing},
        BackCase{"StageClearAfterTheAdvert", Platform::Android, "StageCommon", R::SUCCESS, true,
                 Outcome::ToSelect},
        BackCase{"GameOverAfterTheAdvert", Platform::Android, "StageCommon", R::FAILURE, true,
                 Outcome::ToSelect},
        BackCase{"StageClearOnMacOS", Platform::MacOS, "StageCommon", R::SUCCESS, true,
                 Outcome::Nothing},
        BackCase{"AnotherScene", Platform::Android, "Other", R::NONE, false, Outcome::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackKey, HeldDownActsOnceOnItsRelease) {
  ScenesWorld s;
  s.Start("StageSelect");
  // Held: the key reports nothing until it is released.
  s.Frames(10);
  EXPECT_FALSE(SceneChange::isLoading);
  const std::uint64_t release = s.Back();
  EXPECT_TRUE(SceneChange::isLoading);
  s.UntilSettled();
  // Ten more frames on the title: a release still pending would be read there as a second one and
  // quit the game.
  s.Frames(10);
  EXPECT_EQ(s.LoadedScenes(), std::vector<std::string>{"NewTitle"});
  EXPECT_FALSE(s.E().QuitRequested());  // the one release did not go on to the title's quit
  EXPECT_EQ(s.SoundsFrom(release), (std::vector<Sound>{{release, "BACK_BUTTOM_SE"}}));
}

TEST(BackKey, SecondReleaseDuringTheTransitionIsIgnored) {
  ScenesWorld s;
  s.Start("StageSelect");
  const std::uint64_t first = s.Back();
  // The second release falls three frames after the first, well inside the eight-frame fade-out.
  // If it counted, a second back sound or a second load would show up below.
  s.Frames(2);
  s.Back();  // still on the stage select screen, fading out
  s.UntilSettled();
  EXPECT_EQ(s.SoundsFrom(first), (std::vector<Sound>{{first, "BACK_BUTTOM_SE"}}));
  EXPECT_EQ(s.LoadFrames("NewTitle").size(), 1u);
  EXPECT_FALSE(s.E().QuitRequested());
}

TEST(BackKey, OnStageSelectDuringItsFadeInDoesNothingAndWorksAfterIt) {
  ScenesWorld s;
  s.Start("NewTitle");
  s.Tap("Start");
  // The load comes 8 frames after the tap, so this stops 2 frames into the 11-frame fade-in.
  s.Frames(10);  // stage select is loaded and fading in
  ASSERT_EQ(s.E().ActiveSceneName(), "StageSelect");
  ASSERT_TRUE(SceneChange::isLoading);
  const std::uint64_t early = s.Back();
  s.UntilSettled();
  EXPECT_TRUE(s.SoundsFrom(early).empty());
  EXPECT_EQ(s.E().ActiveSceneName(), "StageSelect");

  const std::uint64_t later = s.Back();
  EXPECT_EQ(s.SoundsFrom(later), (std::vector<Sound>{{later, "BACK_BUTTOM_SE"}}));
  s.UntilSettled();
  EXPECT_EQ(s.E().ActiveSceneName(), "NewTitle");
}

TEST(BackKey, InAStageDuringATransitionOnlyLogs) {
  ScenesWorld s;
  s.StartStage(3);
  DecideResult(*s.E().FindObject("UI")->GetComponent<ResultMenuCtrl>(), R::SUCCESS);
  s.BackKey().canReturn = true;
  s.Tap("Retry");
  LogCapture log;
  const std::uint64_t release = s.Back();
  EXPECT_EQ(log.Count("info: Tap a Return Button"), 1);
  s.UntilSettled();
  EXPECT_EQ(s.LoadedScenes(), (std::vector<std::string>{"StageCommon", "Stage_03"}));
  for (const Sound& sound : s.SoundsFrom(release)) EXPECT_NE(sound.clip, "BACK_BUTTOM_SE");
}

TEST(BackKey, EveryLoadRequestTakesBackThePermission) {
  // A back-key object that survives loads, so its flag can be watched across them.
  ScenesWorld s(Platform::Android, BackKeyObject::Persistent);
  s.StartStage(3);
  EXPECT_FALSE(s.BackKey().canReturn);  // false when first active
  // Select comes last because it leaves the stage, and these buttons go with StageCommon. Retry
  // keeps stage 3 and Next goes on to stage 4.
  for (const char* button : {"Retry", "Next", "Select"}) {
    s.BackKey().canReturn = true;
    const std::uint64_t tap = s.Tap(button);
    s.UntilSettled();
    EXPECT_FALSE(s.BackKey().canReturn) << button;
    // Tap returns the number of the frame it ran, so a higher count proves that UntilSettled had a
    // transition to wait for and the button really asked for a load.
    EXPECT_GT(s.E().FrameCount(), tap);
  }
  EXPECT_EQ(s.LoadedScenes(), std::vector<std::string>{"StageSelect"});
  // One back-key object for the whole run.
  EXPECT_EQ(s.E().FindComponents<game::AndroidReturn>().size(), 1u);
}

TEST(BackKey, PersistentObjectLeavesAStageOnceItsResultAllowsIt) {
  ScenesWorld s(Platform::Android, BackKeyObject::Persistent);
  s.StartStage(4);
  s.Back();
  s.UntilSettled();
  EXPECT_EQ(s.E().ActiveSceneName(), "StageCommon");
  DecideResult(*s.E().FindObject("UI")->GetComponent<ResultMenuCtrl>(), R::SUCCESS);
  s.BackKey().canReturn = true;
  s.Back();
  s.UntilSettled();
  EXPECT_EQ(s.E().ActiveSceneName(), "StageSelect");
  // The UI object with its ResultMenuCtrl went away with StageCommon; the surviving back-key
  // object must go on working without it.
  s.Back();
  s.UntilSettled();
  EXPECT_EQ(s.E().ActiveSceneName(), "NewTitle");
  EXPECT_FALSE(s.E().QuitRequested());
  s.Back();
  EXPECT_TRUE(s.E().QuitRequested());
}

}  // namespace
}  // namespace ts::testing
