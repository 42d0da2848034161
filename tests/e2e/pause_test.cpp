// The pause of a stage and the app in the background, end to end: the game time stands still
// while paused, so the stage clears as many frames later as the pause lasted and ends exactly as
// an unpaused play does; the pause window's retry reloads the stage; a phone's back key opens
// and closes the pause window; a background spell freezes the play and switches the audio off until
// the return.
#include <gtest/gtest.h>

#include <map>

#include "tests/e2e/Run.h"
#include "tests/e2e/Scripts.h"

namespace ts::testing {
namespace {

// Screen points (720x1280) of the pause button and the pause window's buttons.
constexpr float kPauseX = 84, kPauseY = 160;
// Scripts tap these fixed points without looking a button up, so a change to the pause window's
// layout has to be matched here.
constexpr float kResumeX = 360, kResumeY = 530;
constexpr float kRetryX = 360, kRetryY = 660;

// A missing component throws instead of giving null, and gtest reports the exception as a failure
// that names the component. Callers can therefore index the result directly.
const nlohmann::json& Component(const nlohmann::json& dump, const std::string& type) {
  const nlohmann::json* c = FindComponent(dump, type);
  if (!c) throw std::runtime_error("no " + type + " in the dump");
  return *c;
}

// Every block's name and position, the physics state of the play.
std::map<std::string, nlohmann::json> BlockPositions(const nlohmann::json& dump) {
  // Keyed by the object's path, so two dumps compare equal whatever order their blocks were
  // visited in. Two blocks sharing a path would share one entry, the later visited winning.
  std::map<std::string, nlohmann::json> out;
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string& path) {
    if (o["tag"] == "Block") out[path] = o["position"];
  });
  return out;
}

// An object missing from the dump counts as not active. EXPECT_FALSE on this accepts both a hidden
// and an absent object, while EXPECT_TRUE needs it present and active.
bool ActiveObject(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = FindObject(dump, name);
  return o && (*o)["activeInHierarchy"].get<bool>();
}

// What a finished run leaves to compare: its whole trace, and the frame of the StageClear event
// picked out of it.
struct Play {
  std::uint64_t clearFrame = 0;
  std::vector<nlohmann::json> trace;
};

// Plays one stage headless with the script and reads the trace back. The script and trace have
// fixed names in the run's folder, so a second play in the same GameRun would overwrite them; the
// tests here give each play a GameRun of its own.
Play RunStage(GameRun& run, const ScriptBuilder& script, std::uint64_t frames,
              std::vector<std::string> extra = {}, int stage = 1) {
  std::vector<std::string> args = {"--headless",
                                   "--stage",
                                   std::to_string(stage),
                                   "--input",
                                   script.Write(run, "script.json"),
                                   "--frames",
                                   std::to_string(frames),
                                   "--trace",
                                   run.PathOf("trace.jsonl")};
  args.insert(args.end(), extra.begin(), extra.end());
  const auto r = run.Exec(args);
  // Thrown because gtest's ASSERT macros return without a value and so cannot be used in a
  // function that returns a Play. The game's output becomes the message of the failure.
  if (r.exitCode != 0) throw std::runtime_error(r.output);
  Play play;
  play.trace = run.ReadJsonLines("trace.jsonl");
  play.clearFrame = FirstTraceFrame(play.trace, "analytics", "StageClear");
  return play;
}

// Builds the "frame:path" argument of --dump, with the file placed in the run's own folder.
std::string DumpAt(const GameRun& run, std::uint64_t frame, const std::string& name) {
  return std::to_string(frame) + ":" + run.PathOf(name);
}

// The objects of the stage's own scene in a dump (its blocks, bombs, extending blocks).
nlohmann::json StageScene(const nlohmann::json& dump, const std::string& name) {
  // Scenes are matched by exact name. If none matches, the result is a JSON null, and two nulls
  // compare equal, so the name passed has to be that of the loaded scene.
  for (const auto& s : dump["scenes"])
    if (s["name"] == name) return s["objects"];
  return nullptr;
}

// The scene string does three jobs: it names the solution to load, the scene to find in the dumps
// and the test case itself. It has to agree with the stage number beside it.
struct PausedStage {
  int stage;
  const char* scene;
  friend void PrintTo(const PausedStage& c, std::ostream* os) { *os << c.scene; }
};

class PauseAfterTheLastDrop : public ::testing::TestWithParam<PausedStage> {};

// Paused ten seconds right after the last drop: in the settle countdown, with the timer bomb
// counting (stage 7) and the extending block growing (stage 8).
TEST_P(PauseAfterTheLastDrop, DelaysTheClearByItsLengthAndChangesNothingElse) {
  const PausedStage c = GetParam();
  const ScriptBuilder plain = ScriptBuilder::Solution(c.scene);
  // The pause is timed from the last release in the solution, so it moves along if the solution
  // script is changed.
  const std::uint64_t lastDrop = plain.LastUp();
  GameRun unpaused;
  const Play before = RunStage(unpaused, plain, lastDrop + 420, {}, c.stage);
  ASSERT_GT(before.clearFrame, lastDrop) << "the solution clears the stage";
  // The unpaused play one frame after its clear, to hold the paused one against.
  GameRun unpausedEnd;
  // A second run is needed because the clear frame is known only after the first. It replays the
  // same script and stops one frame past the clear, so "last:" dumps exactly that frame.
  RunStage(unpausedEnd, plain, before.clearFrame + 1,
           {"--dump", "last:" + unpausedEnd.PathOf("end.json")}, c.stage);

  // 600 frames are the ten seconds. With a last release at frame 326, the pause tap comes at 336
  // and the resume tap at 936.
  const std::uint64_t pauseAt = lastDrop + 10, resumeAt = pauseAt + 600;
  ScriptBuilder paused = plain;
  paused.Tap(pauseAt, kPauseX, kPauseY).Tap(resumeAt, kResumeX, kResumeY);
  GameRun run;
  // The run is longer by the 600 paused frames, so its last frame is again one past the expected
  // clear and its end dump matches the unpaused one in game time.
  const Play after =
      RunStage(run, paused, before.clearFrame + 600 + 1,
               {"--dump", DumpAt(run, pauseAt + 5, "early.json"), "--dump",
                DumpAt(run, resumeAt + 3, "late.json"), "--dump", "last:" + run.PathOf("end.json")},
               c.stage);
  // An exact match, with no frame of tolerance. Both taps are made with the default length, so an
  // equal delay between touch and effect shifts both ends of the pause and cancels out.
  EXPECT_EQ(after.clearFrame - before.clearFrame, resumeAt - pauseAt)
      << "the countdown counts game time only";

  // The early dump is five frames after the pause tap begins, the late one three frames after the
  // resume tap begins, when the window is still expected to be up. For a release at 326 these are
  // frames 341 and 939, nearly the whole pause.
  const auto early = run.ReadJson("early.json"), late = run.ReadJson("late.json");
  for (const auto* dump : {&early, &late}) {
    EXPECT_TRUE(ActiveObject(*dump, "PauseWindow"));
    EXPECT_TRUE(ActiveObject(*dump, "ResumeButton"));
    EXPECT_TRUE(ActiveObject(*dump, "RetryButton"));
    EXPECT_TRUE(ActiveObject(*dump, "StageSelectButton"));
    EXPECT_FALSE(ActiveObject(*dump, "PauseButton"));
    EXPECT_EQ(Component(*dump, "AudioManager")["_bgmLowered"], true)
        << "the music goes on, lowered";
    EXPECT_NE(Component(*dump, "AudioManager")["bgm"], "");
  }
  // Whole components are compared, so a change in any dumped field fails the check, not just a
  // change in the countdown.
  EXPECT_EQ(Component(early, "ClearChecker"), Component(late, "ClearChecker"))
      << "the settle countdown holds";
  EXPECT_EQ(Component(early, "StageTimer"), Component(late, "StageTimer"));
  EXPECT_EQ(Component(early, "MetrixAnalytics"), Component(late, "MetrixAnalytics"))
      << "the play time holds";
  EXPECT_EQ(StageScene(early, c.scene), StageScene(late, c.scene))
      << "nothing of the stage moves or counts while paused";

  // After the pause the play ends exactly as the unpaused one did.
  const auto end = run.ReadJson("end.json"), plainEnd = unpausedEnd.ReadJson("end.json");
  // Positions are compared without tolerance: one physics step more or less in the paused play
  // could already show here. This looks through the whole dump, the next check at the stage's own
  // scene.
  EXPECT_EQ(BlockPositions(end), BlockPositions(plainEnd));
  EXPECT_EQ(StageScene(end, c.scene), StageScene(plainEnd, c.scene));
  EXPECT_EQ(Component(end, "StageData"), Component(plainEnd, "StageData"));
  EXPECT_EQ(Component(end, "AudioManager")["_bgmLowered"], false);
  EXPECT_FALSE(ActiveObject(end, "PauseWindow"));
  EXPECT_FALSE(ActiveObject(end, "PauseButton")) << "not shown once the result is known";
}

// The scene name serves as the test name, which gtest requires to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stages, PauseAfterTheLastDrop,
                         ::testing::Values(PausedStage{1, "Stage_01"}, PausedStage{7, "Stage_07"},
                                           PausedStage{8, "Stage_08"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(Pause, TheResumeTapIsTheWindowsAndDropsNoBlock) {
  ScriptBuilder script;
  script.Tap(60, kPauseX, kPauseY).Tap(120, kResumeX, kResumeY, 10);
  GameRun run;
  // The run ends 80 frames after the resume tap begins, leaving time for a drop wrongly started by
  // that tap to show in DropIndex.
  RunStage(run, script, 200, {"--dump", "last:" + run.PathOf("end.json")});
  const auto end = run.ReadJson("end.json");
  EXPECT_EQ(Component(end, "StageData")["DropIndex"], 0) << "neither tap reached pick-and-drop";
  EXPECT_EQ(Component(end, "PauseMenuCtrl")["paused"], false);
  EXPECT_EQ(Component(end, "GamePause")["playerPause"], false);
  EXPECT_TRUE(ActiveObject(end, "PauseButton"));
}

TEST(Pause, RetryFromThePauseWindowReloadsTheStageAndGivesTheTimeBack) {
  ScriptBuilder script;
  // This drop comes before the pause so that the DropIndex of 0 at the end proves a reload;
  // without it an untouched play would give 0 as well.
  script.Tap(20, 210, 760);  // one block dropped
  script.Tap(100, kPauseX, kPauseY).Tap(160, kRetryX, kRetryY);
  GameRun run;
  const Play play = RunStage(run, script, 260, {"--dump", "last:" + run.PathOf("end.json")});
  std::vector<std::string> loadsAfterRetry;
  // Loads up to frame 160 belong to the start of the run and are left out. The order of the rest
  // matters: the single load of StageCommon comes first and the stage is then added to it.
  for (const auto& t : play.trace)
    if (t["event"] == "scene.load" && t["frame"].get<std::uint64_t>() > 160)
      loadsAfterRetry.push_back(t["name"].get<std::string>() + ":" + t["mode"].get<std::string>());
  EXPECT_EQ(loadsAfterRetry, (std::vector<std::string>{"StageCommon:single", "Stage_01:additive"}));
  const auto end = run.ReadJson("end.json");
  EXPECT_EQ(Component(end, "StageData")["DropIndex"], 0) << "a fresh play";
  EXPECT_EQ(Component(end, "StageData")["state"], "PLAY");
  // The pause has to be lifted by the retry as well, or the fresh play would start frozen.
  EXPECT_EQ(Component(end, "GamePause")["playerPause"], false);
  EXPECT_EQ(Component(end, "AudioManager")["_bgmLowered"], false);
  EXPECT_FALSE(ActiveObject(end, "PauseWindow"));
  EXPECT_TRUE(ActiveObject(end, "PauseButton"));
}

TEST(Pause, ThePauseAndResumeButtonsAnswerWithTheMenuSounds) {
  ScriptBuilder script;
  script.Tap(100, kPauseX, kPauseY).Tap(160, kResumeX, kResumeY);
  GameRun run;
  const Play play = RunStage(run, script, 200);
  std::vector<std::string> sounds;
  // Other clips are ignored, but these two must come once each and in this order. The spelling of
  // the clip names is the one in the trace and has to stay as it is.
  for (const auto& t : play.trace)
    if (t["event"] == "audio.play" && t["frame"].get<std::uint64_t>() >= 100) {
      const std::string clip = t["clip"];
      if (clip == "SELECT_TAP_BUTTOM_SE" || clip == "BACK_BUTTOM_SE") sounds.push_back(clip);
    }
  EXPECT_EQ(sounds, (std::vector<std::string>{"SELECT_TAP_BUTTOM_SE", "BACK_BUTTOM_SE"}));
}

// `pauses` is the state expected between the two key presses; after the second press both
// platforms must end up unpaused.
struct BackKeyCase {
  const char* platform;
  bool pauses;
};

class BackKeyInPlay : public ::testing::TestWithParam<BackKeyCase> {};

TEST_P(BackKeyInPlay, OnAPhoneOpensThePauseWindowAndClosesItAgainWithoutLeaving) {
  const BackKeyCase& c = GetParam();
  ScriptBuilder script;
  // The dump at frame 100 falls between the two presses, at 60 and 140, and so shows what the
  // first one did by itself.
  script.Back(60).Back(140);
  GameRun run;
  const Play play = RunStage(run, script, 200,
                             {"--platform", c.platform, "--dump", "100:" + run.PathOf("mid.json"),
                              "--dump", "last:" + run.PathOf("end.json")});
  // The loads that start the stage are over by frame 1. A later one would mean that the key left
  // the stage or reloaded it.
  for (const auto& t : play.trace)
    EXPECT_FALSE(t["event"] == "scene.load" && t["frame"].get<std::uint64_t>() > 1) << t.dump();
  const auto mid = run.ReadJson("mid.json");
  EXPECT_EQ(Component(mid, "PauseMenuCtrl")["paused"], c.pauses);
  EXPECT_EQ(Component(mid, "GamePause")["playerPause"], c.pauses);
  EXPECT_EQ(ActiveObject(mid, "PauseWindow"), c.pauses);
  const auto end = run.ReadJson("end.json");
  EXPECT_EQ(Component(end, "PauseMenuCtrl")["paused"], false) << "the second press closes it";
  EXPECT_FALSE(ActiveObject(end, "PauseWindow"));
  EXPECT_TRUE(ActiveObject(end, "PauseButton"));
  EXPECT_EQ(end["scenes"][0]["name"], "StageCommon");
}

INSTANTIATE_TEST_SUITE_P(Platforms, BackKeyInPlay,
                         ::testing::Values(BackKeyCase{"android", true},
                                           BackKeyCase{"linux", false}),
                         [](const auto& info) { return std::string(info.param.platform); });

TEST(Background, APlayInTheBackgroundHoldsStillWithoutAudioUntilItComesBack) {
  const ScriptBuilder plain = ScriptBuilder::Solution("Stage_01");
  const std::uint64_t lastDrop = plain.LastUp();
  GameRun unpaused;
  const Play before = RunStage(unpaused, plain, lastDrop + 420);

  // With a last release at frame 326 the app leaves at 356 and returns at 656, while the settle
  // countdown is still running.
  const std::uint64_t leave = lastDrop + 30, back = leave + 300;
  ScriptBuilder script = plain;
  script.App(leave, true).App(back, false);
  GameRun run;
  // Leaving takes effect on its own frame, so the early dump is taken at `leave` itself and the
  // late one on the last frame before the return.
  const Play after = RunStage(
      run, script, before.clearFrame + 300 + 1,
      {"--dump", DumpAt(run, leave, "early.json"), "--dump", DumpAt(run, back - 1, "late.json")});
  EXPECT_EQ(after.clearFrame - before.clearFrame, back - leave);

  const auto early = run.ReadJson("early.json"), late = run.ReadJson("late.json");
  EXPECT_EQ(Component(early, "ClearChecker"), Component(late, "ClearChecker"));
  EXPECT_EQ(Component(early, "StageTimer"), Component(late, "StageTimer"));
  EXPECT_EQ(StageScene(early, "Stage_01"), StageScene(late, "Stage_01"))
      << "no physics step, task or tween of the stage";
  EXPECT_EQ(Component(late, "GamePause")["background"], true);
  EXPECT_FALSE(ActiveObject(late, "PauseWindow")) << "the app's pause opens no window";

  // The audio: every sound stops when the app leaves, and the music starts again on its return.
  std::vector<std::uint64_t> stops;
  std::vector<std::string> plays;
  for (const auto& t : after.trace) {
    const auto frame = t["frame"].get<std::uint64_t>();
    // Both ends are included: the stops are expected on the frame of leaving and the music's
    // restart on the frame of return.
    if (frame < leave || frame > back) continue;
    if (t["event"] == "audio.stop") stops.push_back(frame);
    if (t["event"] == "audio.play")
      plays.push_back(t["clip"].get<std::string>() + " at " + std::to_string(frame - leave));
  }
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(stops.empty()) << "the music was playing";
  for (std::uint64_t frame : stops) EXPECT_EQ(frame, leave);
  // Frames are counted from leaving, so 656 - 356 gives 300: the music restarts on the very frame
  // of return, and no other clip starts in between.
  EXPECT_EQ(plays, (std::vector<std::string>{"title at 300"}));
}

}  // namespace
}  // namespace ts::testing
