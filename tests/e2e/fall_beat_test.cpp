// A fall seen, end to end: when a block reaches the water the play goes on for a beat (the splash
// shows and the camera shakes once) before the game-over window enters; the GameOver event and
// the jingle keep their moment, the frame after the fall.
#include <gtest/gtest.h>

#include "tests/e2e/Run.h"
#include "tests/e2e/Scripts.h"

namespace ts::testing {
namespace {

std::uint64_t FrameOf(const std::vector<nlohmann::json>& trace, const std::string& event,
                      const std::string& key, const std::string& value) {
  for (const auto& t : trace)
    if (t["event"] == event && t.value(key, "") == value) return t["frame"].get<std::uint64_t>();
  return 0;
}

const nlohmann::json& Named(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = FindObject(dump, name);
  if (!o) throw std::runtime_error("no " + name + " in the dump");
  return *o;
}

TEST(FallBeat, TheFieldStaysInSightForASecondWhileTheCameraShakesThenTheWindowEnters) {
  // A block dropped beside the platform's right end falls straight into the water.
  ScriptBuilder script;
  script.Tap(20, 714, 600);
  GameRun first;
  const auto r =
      first.Exec({"--headless", "--stage", "1", "--input", script.Write(first, "script.json"),
                  "--frames", "200", "--trace", first.PathOf("trace.jsonl")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto trace = first.ReadJsonLines("trace.jsonl");
  const std::uint64_t splash = FrameOf(trace, "audio.play", "clip", "SPLASH_SE");
  ASSERT_GT(splash, 20u) << "the block reached the water";
  EXPECT_EQ(FrameOf(trace, "analytics", "name", "GameOver"), splash + 1);
  EXPECT_EQ(FrameOf(trace, "audio.play", "clip", "JG_FAIL"), splash + 1);

  const std::uint64_t over = splash + 1;
  GameRun run;
  const auto again = run.Exec(
      {"--headless", "--stage", "1", "--input", script.Write(run, "script.json"), "--frames",
       std::to_string(over + 100), "--dump", std::to_string(over + 5) + ":" + run.PathOf("a.json"),
       "--dump", std::to_string(over + 50) + ":" + run.PathOf("b.json"), "--dump",
       std::to_string(over + 90) + ":" + run.PathOf("c.json")});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  const auto a = run.ReadJson("a.json"), b = run.ReadJson("b.json"), c = run.ReadJson("c.json");
  const nlohmann::json still = {0.0, 0.0, -10.0};
  EXPECT_NE(Named(a, "Main Camera")["position"], still) << "the camera answers the fall";
  EXPECT_EQ(Named(b, "Main Camera")["position"], still) << "and stands where it stood";
  for (const auto* dump : {&a, &b}) {
    const auto& window = Named(*dump, "GameOverWindow");
    EXPECT_TRUE(window["activeInHierarchy"].get<bool>()) << "its work starts at once";
    // Held at the start of its entrance (80 units low; of no size, which dumps do not show).
    EXPECT_EQ(window["localPosition"][1], -80.0) << "not entered during the beat";
  }
  EXPECT_EQ(Named(c, "GameOverWindow")["localPosition"][1], 0.0) << "entered";
}

}  // namespace
}  // namespace ts::testing
