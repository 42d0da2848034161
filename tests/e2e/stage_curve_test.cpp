// The stages as a curve: what the stage report measures, held. From stage 3 on no single-column
// tower clears a stage; random plays clear less and less from one group of four stages to the
// next, and rarely from stage 6 on; a special block parked anywhere else loses the stage.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "tests/e2e/StageMeasures.h"

namespace ts::testing {
namespace {

constexpr int kJobs = 4;
constexpr int kRandomRuns = 20;
// From stage 6 on, random plays clear at most this share of the time.
constexpr double kLateRandomRate = 0.10;
constexpr int kGroup = 4;  // stages per group of the curve

class Tower : public ::testing::TestWithParam<int> {};

TEST_P(Tower, NoSingleColumnTowerClears) {
  const int stage = GetParam();
  const auto clears = InParallel(kColumns, kJobs, [&](int k) {
    std::string log;
    return ColumnClears(stage, ColumnX(k), &log) ? 1 : 0;
  });
  for (int k = 0; k < kColumns; ++k)
    EXPECT_EQ(clears[static_cast<std::size_t>(k)], 0)
        << StageList()[static_cast<std::size_t>(stage)] << " clears with every block dropped at x "
        << ColumnX(k) << " px";
}

INSTANTIATE_TEST_SUITE_P(FromStage3, Tower, ::testing::ValuesIn(StagesFrom(3)),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

// Random-play clears of every stage, measured once for the run.
const std::map<int, int>& RandomClears() {
  static std::map<int, int> clears;
  static std::once_flag once;
  std::call_once(once, [] {
    for (int stage : StagesFrom(1))
      clears[stage] =
          static_cast<int>(RandomClearRate(stage, kRandomRuns, kJobs) * kRandomRuns + 0.5);
  });
  return clears;
}

TEST(RandomPlays, ClearLessFromOneGroupOfFourStagesToTheNext) {
  const auto& clears = RandomClears();
  int previous = kRandomRuns * kGroup + 1;
  std::string figures;
  for (int first = 1; first + kGroup - 1 <= static_cast<int>(clears.size()); first += kGroup) {
    int group = 0;
    for (int s = first; s < first + kGroup; ++s) group += clears.at(s);
    figures += " " + std::to_string(first) + "-" + std::to_string(first + kGroup - 1) + ": " +
               std::to_string(group) + ";";
    EXPECT_LE(group, previous) << "stages " << first << " to " << first + kGroup - 1
                               << " clear more random plays than the group before:" << figures;
    previous = group;
  }
}

TEST(RandomPlays, RarelyClearFromStage6On) {
  for (const auto& [stage, cleared] : RandomClears()) {
    if (stage < 6) continue;
    EXPECT_LE(cleared, static_cast<int>(kLateRandomRate * kRandomRuns))
        << StageList()[static_cast<std::size_t>(stage)] << ": " << cleared << " of " << kRandomRuns
        << " random plays clear";
  }
}

// ---- The special block is needed ----

class SpecialBlock : public ::testing::TestWithParam<int> {};

TEST_P(SpecialBlock, ParkedAnywhereElseTheSolutionFails) {
  const int stage = GetParam();
  const auto blocks = SpecialBlockIndices(stage);
  ASSERT_FALSE(blocks.empty()) << "the stage has no special block in its drop list";
  for (int block : blocks)
    for (int x : ParkedSpecialClears(stage, block, kJobs))
      ADD_FAILURE() << StageList()[static_cast<std::size_t>(stage)] << " clears with block "
                    << block << " parked at x " << x << " px";
}

// The stages whose drop list holds a bomb or an extending block.
INSTANTIATE_TEST_SUITE_P(Stages, SpecialBlock, ::testing::Values(7, 8, 17, 19, 20),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
}  // namespace ts::testing
