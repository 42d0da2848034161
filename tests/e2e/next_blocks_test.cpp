// The HUD of a stage tells the blocks apart by size and counts them: the next-block boxes draw
// every block at one scale (a 4-unit plank longer than a 3-unit one), and "N LEFT" under them
// counts the blocks still to drop.
#include <gtest/gtest.h>

#include "tests/e2e/StagePlays.h"

namespace ts::testing {
namespace {

constexpr double kNextScale = 0.28;   // NEXT: screen units per world unit of a block
constexpr double kAfterScale = 0.20;  // AFTER

struct BoxCase {
  int stage;
  const char* box;    // "NextBlock" (NEXT) or "NextBlock2" (AFTER)
  double blockWidth;  // world width of the block shown there at the start
  double scale;
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.stage << " " << c.box; }
};

class NextBlockBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(NextBlockBox, DrawsTheBlockAtTheBoxsOneScale) {
  const BoxCase& c = GetParam();
  GameRun run;
  ASSERT_EQ(run.Exec({"--headless", "--stage", std::to_string(c.stage), "--frames", "30", "--dump",
                      "30:" + run.PathOf("d.json")})
                .exitCode,
            0);
  const auto dump = run.ReadJson("d.json");
  const nlohmann::json* box = FindObject(dump, c.box);
  ASSERT_NE(box, nullptr);
  double width = -1;
  for (auto& comp : (*box)["components"])
    if (comp["type"] == "NextBlock") width = comp["iconWidth"].get<double>();
  EXPECT_NEAR(width, c.blockWidth * c.scale, 0.05 * c.scale);
}

// Stage 12 starts with the long plank (4 units) then a square; stage 2 with the plank (3 units);
// stage 1 with two squares.
INSTANTIATE_TEST_SUITE_P(Stages, NextBlockBox,
                         ::testing::Values(BoxCase{12, "NextBlock", 4.0, kNextScale},
                                           BoxCase{2, "NextBlock", 3.0, kNextScale},
                                           BoxCase{1, "NextBlock", 1.0, kNextScale},
                                           BoxCase{12, "NextBlock2", 1.0, kAfterScale}));

TEST(BlocksLeft, CountsTheBlocksStillToDrop) {
  GameRun run;
  const std::string script = std::string(TS_CONTENT_DIR) + "/solutions/Stage_01.json";
  // Stage 1's solution drops its four blocks at frames 26, 126, 226 and 326.
  ASSERT_EQ(run.Exec({"--headless", "--stage", "1", "--input", script, "--frames", "340", "--dump",
                      "20:" + run.PathOf("a.json"), "--dump", "130:" + run.PathOf("b.json"),
                      "--dump", "340:" + run.PathOf("c.json")})
                .exitCode,
            0);
  for (const auto& [file, text] : {std::pair{"a.json", "4 LEFT"}, std::pair{"b.json", "2 LEFT"},
                                   std::pair{"c.json", "0 LEFT"}}) {
    const auto dump = run.ReadJson(file);
    const nlohmann::json* left = FindObject(dump, "BlocksLeft");
    ASSERT_NE(left, nullptr);
    int texts = 0;
    ForEachObjectBelow(*left, "BlocksLeft", [&](const nlohmann::json& o, const std::string&) {
      for (auto& comp : o["components"])
        if (comp["type"] == "UIText") {
          EXPECT_EQ(comp["text"], text) << file;
          ++texts;
        }
    });
    EXPECT_GE(texts, 2) << "the lettering and its outline";
  }
}

}  // namespace
}  // namespace ts::testing
