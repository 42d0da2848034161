// Play time end to end: counted from the frame the play phase begins to the result, 17 ms a frame
// at the default 1/60 s (a sixtieth rounded to whole milliseconds), over every attempt since the
// previous clear; logged as the clear time and added to the saved play time.
#include <gtest/gtest.h>

#include <regex>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

constexpr std::int64_t kMsPerFrame = 17;
constexpr std::int64_t kTicksPerMs = 10000;
// The play phase is published in a stage's sixth frame (three of LOAD, one each of PRE_INIT and
// INIT); the stage's first frame follows the frame of its load.
constexpr int kPlayFrame = 6;

// Frames counted in one attempt: from its play phase up to the frame before its result event.
int CountedFrames(int loadFrame, int resultFrame) {
  return resultFrame - loadFrame - kPlayFrame;
}

// "Stage_N clearTime : hh:mm:ss[.fffffff]" in milliseconds; -1 when the log has no such line.
std::int64_t LoggedClearMs(const std::string& output, int stage) {
  std::smatch m;
  const std::regex line("info: Stage_" + std::to_string(stage) +
                        R"( clearTime : (\d\d):(\d\d):(\d\d)(?:\.(\d{7}))?)");
  if (!std::regex_search(output, m, line)) return -1;
  std::int64_t ms = ((std::stoll(m[1]) * 60 + std::stoll(m[2])) * 60 + std::stoll(m[3])) * 1000;
  if (m[4].matched) ms += std::stoll(m[4]) / kTicksPerMs;
  return ms;
}

nlohmann::json SavedRecord(const GameRun& run) {
  std::ifstream save(run.PathOf("data/Tumblestack Team.Tumblestack.savedata.json"));
  std::string text((std::istreambuf_iterator<char>(save)), {});
  if (text.size() < 3) return {};
  return nlohmann::json::parse(
      nlohmann::json::parse(text.substr(3))["values"][0].get<std::string>());
}

struct Attempts {
  std::vector<int> stageLoads;  // frames of the common stage scene's loads
  std::vector<int> results;     // frames of the outcome events
  std::vector<std::string> outcomes;
};

Attempts ReadAttempts(const std::vector<nlohmann::json>& trace) {
  Attempts a;
  for (auto& t : trace) {
    if (t["event"] == "scene.load" && t["name"] == "StageCommon")
      a.stageLoads.push_back(t["frame"]);
    if (t["event"] == "analytics") {
      a.results.push_back(t["frame"]);
      a.outcomes.push_back(t["name"]);
    }
  }
  return a;
}

struct PlayCase {
  const char* name;
  std::string script;
  std::uint64_t frames;
  std::vector<std::string> outcomes;
};

class PlayTime : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayTime, TheClearTimeIsTheCountedPlayOfEveryAttemptAndJoinsTheSavedTotal) {
  GameRun run;
  const auto r =
      run.Exec({"--headless", "--stage", "1", "--input", GetParam().script, "--frames",
                std::to_string(GetParam().frames), "--trace", run.PathOf("trace.jsonl")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const Attempts a = ReadAttempts(run.ReadJsonLines("trace.jsonl"));
  ASSERT_EQ(a.outcomes, GetParam().outcomes);
  ASSERT_EQ(a.stageLoads.size(), a.results.size());
  std::int64_t frames = 0;
  for (std::size_t i = 0; i < a.results.size(); ++i)
    frames += CountedFrames(a.stageLoads[i], a.results[i]);
  ASSERT_GT(frames, 100);

  EXPECT_EQ(LoggedClearMs(r.output, 1), frames * kMsPerFrame) << r.output;
  const auto record = SavedRecord(run);
  ASSERT_TRUE(record.is_object()) << "no save file";
  EXPECT_EQ(record["playTime"], frames * kMsPerFrame * kTicksPerMs);
  EXPECT_EQ(record["lastStageTime"], record["playTime"]) << "the clear took the time up to now";
}

INSTANTIATE_TEST_SUITE_P(
    Stage1, PlayTime,
    ::testing::Values(
        PlayCase{
            "Clear", std::string(TS_CONTENT_DIR) + "/solutions/Stage_01.json", 720, {"StageClear"}},
        PlayCase{"FailRetryClear",
                 std::string(TS_SOURCE_DIR) + "/tests/e2e/scripts/stage1_fail_retry_clear.json",
                 1200,
                 {"GameOver", "StageClear"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts::testing
