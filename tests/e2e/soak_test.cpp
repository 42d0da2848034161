// A seeded soak: every scene (stages as the stage select starts them) under every advert mode,
// a few thousand frames of random taps, drags and back keys each. Built for the sanitizer build,
// where any report ends the run; a crash, a hang (past the time limit), an error line or a
// sanitizer's report fails it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "tests/e2e/Run.h"

namespace ts::testing {
namespace {

constexpr std::uint64_t kFrames = 3000;
constexpr int kWidth = 720, kHeight = 1280;

// A stable seed from the case's name (std::hash may differ between libraries).
std::uint32_t SeedOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Presses of a few frames with a drag in between, pauses, now and then the back key.
nlohmann::json RandomScript(std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> x(0, kWidth - 1), y(0, kHeight - 1), gap(5, 90), hold(1, 30),
      roll(0, 99);
  nlohmann::json events = nlohmann::json::array();
  std::uint64_t frame = 30;
  while (frame < kFrames) {
    if (roll(rng) < 3) {
      events.push_back({{"frame", frame}, {"type", "key"}, {"key", "back"}});
    } else {
      float px = static_cast<float>(x(rng)), py = static_cast<float>(y(rng));
      events.push_back({{"frame", frame}, {"type", "down"}, {"x", px}, {"y", py}});
      const int held = hold(rng);
      for (int i = 1; i < held; i += 3) {
        px = std::clamp(px + static_cast<float>(roll(rng) - 50), 0.0f, float{kWidth - 1});
        py = std::clamp(py + static_cast<float>(roll(rng) - 50), 0.0f, float{kHeight - 1});
        events.push_back({{"frame", frame + static_cast<std::uint64_t>(i)},
                          {"type", "move"},
                          {"x", px},
                          {"y", py}});
      }
      events.push_back({{"frame", frame + static_cast<std::uint64_t>(held)},
                        {"type", roll(rng) < 10 ? "cancel" : "up"},
                        {"x", px},
                        {"y", py}});
      frame += static_cast<std::uint64_t>(held);
    }
    frame += static_cast<std::uint64_t>(gap(rng));
  }
  return {{"events", events}};
}

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(TS_CONTENT_DIR) / "scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Soak : public ::testing::TestWithParam<std::tuple<std::string, const char*>> {};

TEST_P(Soak, RunsCleanUnderRandomInput) {
  const auto& [scene, ads] = GetParam();
  const std::string name = scene + "/" + ads;
  GameRun run;
  std::ofstream(run.PathOf("input.json")) << RandomScript(SeedOf(name)).dump();
  std::vector<std::string> args = {"--headless",
                                   "--ads",
                                   ads,
                                   "--frames",
                                   std::to_string(kFrames),
                                   "--input",
                                   run.PathOf("input.json"),
                                   "--dump",
                                   "last:" + run.PathOf("last.json")};
  if (scene.starts_with("Stage_") && scene.size() > 6 &&
      std::isdigit(static_cast<unsigned char>(scene[6]))) {
    args.insert(args.end(), {"--stage", std::to_string(std::stoi(scene.substr(6)))});
  } else {
    args.insert(args.end(), {"--scene", scene});
  }
  const auto r = run.Exec(args);
  EXPECT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
  EXPECT_EQ(r.output.find("error: "), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Sanitizer"), std::string::npos) << r.output;
  // The run reached its last frame, or the game quit on a back key before it.
  ASSERT_TRUE(std::filesystem::exists(run.PathOf("last.json"))) << r.output;
  const auto frames = run.ReadJson("last.json")["frame"].get<std::uint64_t>();
  EXPECT_LE(frames, kFrames);
  std::printf("soak %s: %llu frames\n", name.c_str(), static_cast<unsigned long long>(frames));
}

INSTANTIATE_TEST_SUITE_P(Scenes, Soak,
                         ::testing::Combine(::testing::ValuesIn(SceneNames()),
                                            ::testing::Values("fill", "nofill", "fail")),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace ts::testing
