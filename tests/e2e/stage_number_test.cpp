// While a stage is played its number stands in the top-left corner of the screen, in every text
// of the "StageNumber" lettering (the white letters and their dark outline alike).
#include <gtest/gtest.h>

#include "tests/e2e/StagePlays.h"

namespace ts::testing {
namespace {

// The size string sets the screen of the run, while width and height serve only the position
// limits, so the three must agree. GoogleTest finds PrintTo by argument lookup and uses it to
// describe a failing case.
struct NumberCase {
  int stage;
  const char* size;
  double width, height;
  const char* text;
  friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.stage << " at " << c.size; }
};

class StageNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(StageNumber, ShowsTheStageBeingPlayedTopLeft) {
  const NumberCase& c = GetParam();
  GameRun run;
  const auto r = run.Exec({"--headless", "--size", c.size, "--stage", std::to_string(c.stage),
                           "--frames", "3", "--dump", "3:" + run.PathOf("d.json")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto dump = run.ReadJson("d.json");
  // Points into dump, which therefore has to outlive it. If several objects bear the name, the
  // last one visited is kept.
  const nlohmann::json* number = nullptr;
  ForEachObject(dump, [&](const nlohmann::json& o, const std::string&) {
    if (o["name"] == "StageNumber") number = &o;
  });
  ASSERT_NE(number, nullptr);
  EXPECT_TRUE((*number)["activeInHierarchy"].get<bool>());
  int texts = 0;
  ForEachObjectBelow(*number, "StageNumber", [&](const nlohmann::json& o, const std::string&) {
    for (auto& comp : o["components"])
      if (comp["type"] == "UIText") {
        EXPECT_EQ(comp["text"], c.text) << o["name"];
        ++texts;
      }
  });
  // The loop above checks nothing when it finds no text, so this count keeps the test from passing
  // on an empty object.
  EXPECT_GE(texts, 2) << "the lettering and its outline";
  // Screen positions are compared in pixels of the chosen size: at 720x1280 x must be under 240
  // and y under 128, at 480x854 under 160 and 85.4.
  const double x = (*number)["screen"][0], y = (*number)["screen"][1];
  EXPECT_LT(x, c.width / 3) << "left";
  EXPECT_LT(y, c.height / 10) << "top";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageNumber,
                         ::testing::Values(NumberCase{1, "720x1280", 720, 1280, "STAGE 1"},
                                           NumberCase{12, "720x1280", 720, 1280, "STAGE 12"},
                                           NumberCase{20, "480x854", 480, 854, "STAGE 20"},
                                           NumberCase{9, "1080x1920", 1080, 1920, "STAGE 9"}));

}  // namespace
}  // namespace ts::testing
