// The stages that bring in the special blocks, played by their solution scripts: the block's
// state moves on in the dumps, and its sounds come in the trace in order.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

struct Sighting {
  int frame;
  nlohmann::json fields;  // the fields of the block's component expected in that frame's dump
};

struct SpecialCase {
  const char* name;
  int stage;
  const char* component;
  std::vector<Sighting> sightings;
  std::vector<std::string> sounds;  // the special block's clips in the trace, in order
  int presses = 0;                  // the solution's first presses played; 0 for all of them
  friend void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<std::string> Repeat(const std::string& clip, int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), clip);
}

class SpecialStage : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialStage, TheSolutionShowsTheBlockAtWork) {
  const SpecialCase& c = GetParam();
  GameRun run;
  nlohmann::json solution = nlohmann::json::parse(std::ifstream(
      std::string(TS_CONTENT_DIR) + "/solutions/Stage_0" + std::to_string(c.stage) + ".json"));
  if (c.presses > 0) {
    // Up to the release of press `presses`.
    nlohmann::json kept = nlohmann::json::array();
    int downs = 0;
    for (auto& e : solution["events"]) {
      if (e["type"] == "down" && ++downs > c.presses) break;
      kept.push_back(e);
    }
    solution["events"] = kept;
  }
  run.dir.Write("script.json", solution.dump());
  const std::string script = run.PathOf("script.json");
  std::vector<std::string> args{"--headless", "--stage", std::to_string(c.stage),
                                "--input",    script,    "--frames",
                                "1400",       "--trace", run.PathOf("trace.jsonl")};
  for (const Sighting& s : c.sightings)
    args.insert(args.end(), {"--dump", std::to_string(s.frame) + ":" +
                                           run.PathOf(std::to_string(s.frame) + ".json")});
  const auto r = run.Exec(args);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  for (const Sighting& s : c.sightings) {
    const auto dump = run.ReadJson(std::to_string(s.frame) + ".json");
    const nlohmann::json* found = FindComponent(dump, c.component);
    ASSERT_NE(found, nullptr) << "frame " << s.frame;
    for (auto& [field, value] : s.fields.items())
      EXPECT_EQ((*found)[field], value) << c.component << "." << field << " in frame " << s.frame;
  }

  std::vector<std::string> sounds;
  std::vector<int> tickFrames;
  for (auto& line : run.ReadJsonLines("trace.jsonl")) {
    if (line.value("event", "") != "audio.play") continue;
    const std::string clip = line.value("clip", "");
    if (clip == "EXPLOSION1_SE" || clip == "count_SE" || clip.rfind("SCREW_SE_", 0) == 0)
      sounds.push_back(clip);
    if (clip == "count_SE") tickFrames.push_back(line["frame"].get<int>());
  }
  EXPECT_EQ(sounds, c.sounds);
  for (std::size_t i = 1; i < tickFrames.size(); ++i)
    EXPECT_NEAR(tickFrames[i] - tickFrames[i - 1], 60, 1)
        << "a tick a second (60 frames, give or take the one "
           "in which a float sum of 1/60 s crosses the second)";
}

std::vector<std::string> TimerSounds() {
  auto s = Repeat("count_SE", 19);
  s.push_back("EXPLOSION1_SE");
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, SpecialStage,
    ::testing::Values(
        // The bomb is the bridge's pier: the plank laid softly on it is a blow under the limit.
        SpecialCase{"ImpactBombTakesASoftBlow",
                    6,
                    "BombBlockAction",
                    {{120, {{"magnitude", 0.0}, {"isExplosioned", false}}},
                     {145, {{"isExplosioned", false}}}},
                    {}},
        // Dropped alone (the card's tap, then the bomb), the timer bomb counts from its drop and
        // goes off twenty seconds later; the full solution clears before that.
        SpecialCase{"TimerBombCountsAndGoesOff",
                    7,
                    "BombBlock_TimerAction",
                    {{30, {{"isInit", true}, {"isExplosioned", false}}},
                     {1220, {{"isExplosioned", false}}},
                     {1240, {{"isExplosioned", true}}}},
                    TimerSounds(),
                    2},
        // The block grows once the second square after it has been dropped.
        SpecialCase{"ExtendingBlockGrowsTwoSegments",
                    8,
                    "ExtendBlockAction",
                    {{200, {{"isExcute", false}, {"isEnd", false}}},
                     {240, {{"isExcute", true}, {"isEnd", false}}},
                     {320, {{"isExcute", true}, {"isEnd", true}}}},
                    {"SCREW_SE_0.8"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The soft blow of stage 6 shows on the bomb's record and its gauge.
TEST(SpecialStage, TheBridgePierBombRecordsTheSoftBlowOnItsGauge) {
  GameRun run;
  const std::string script = std::string(TS_CONTENT_DIR) + "/solutions/Stage_06.json";
  const auto r = run.Exec({"--headless", "--stage", "6", "--input", script, "--frames", "150",
                           "--dump", "145:" + run.PathOf("d.json")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto dump = run.ReadJson("d.json");
  const float magnitude = (*FindComponent(dump, "BombBlockAction"))["magnitude"].get<float>();
  EXPECT_GT(magnitude, 1.0f);
  EXPECT_LT(magnitude, 4.0f) << "well under the limit of 5";
  EXPECT_GT((*FindComponent(dump, "BombGauge"))["fillAmount"].get<float>(), 0.2f);
}

}  // namespace
}  // namespace ts::testing
