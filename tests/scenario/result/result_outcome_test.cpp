// The outcome of a stage as the result controller turns it into a result: the analytics event,
// the window, the jingle, the play time and the saved progress.
#include <map>

#include "tests/scenario/result/ResultWorld.h"

namespace ts::testing {
namespace {

using game::ResultMenuCtrl;
using game::TimeSpan;
using R = ResultMenuCtrl::RESULT;

constexpr int kStages = 20;  // StageList holds 21 entries, slots 0 to 20

// 21 statuses, all locked but the given entries.
std::vector<std::int32_t> Statuses(const std::map<int, std::int32_t>& set) {
  std::vector<std::int32_t> s(kStages + 1, 0);
  for (auto [index, status] : set) s[static_cast<std::size_t>(index)] = status;
  return s;
}

struct OutcomeCase {
  const char* name;
  int stage;
  bool clear;
  bool dead;
  std::optional<std::vector<std::int32_t>>
      before;  // the save file of an earlier run; none: first run
  R result;
  const char* window;
  const char* jingle;
  std::vector<std::string> events;
  std::optional<std::vector<std::int32_t>> saved;  // the save file afterwards; none: not written
};

std::ostream& operator<<(std::ostream& os, const OutcomeCase& c) {
  return os << c.name;
}

const OutcomeCase kOutcomes[] = {
    {"ClearStage3Of20",
     3,
     true,
     false,
     Statuses({{1, 2}, {2, 2}, {3, 1}}),
     R::SUCCESS,
     "ClearWindow",
     "JG_CLEAR",
     {"StageClear:3"},
     Statuses({{1, 2}, {2, 2}, {3, 2}, {4, 1}})},
    {"ClearLastStage",
     20,
     true,
     false,
     Statuses({{19, 2}, {20, 1}}),
     R::SUCCESS,
     "AllClearWindow",
     "JG_CLEAR",
     {"StageClear:20"},
     Statuses({{19, 2}, {20, 2}})},
    {"ClearAlreadyClearedWithTheNextCleared",
     3,
     true,
     false,
     Statuses({{3, 2}, {4, 2}}),
     R::SUCCESS,
     "ClearWindow",
     "JG_CLEAR",
     {"StageClear:3"},
     Statuses({{3, 2}, {4, 2}})},
    {"ClearLeavesAnOpenNextStageOpen",
     3,
     true,
     false,
     Statuses({{3, 1}, {4, 1}}),
     R::SUCCESS,
     "ClearWindow",
     "JG_CLEAR",
     {"StageClear:3"},
     Statuses({{3, 2}, {4, 1}})},
    {"ClearOnAFirstRun",
     1,
     true,
     false,
     std::nullopt,
     R::SUCCESS,
     "ClearWindow",
     "JG_CLEAR",
     {"StageClear:1"},
     Statuses({{1, 2}, {2, 1}})},
    {"Fail",
     3,
     false,
     true,
     Statuses({{3, 1}}),
     R::FAILURE,
     "GameOverWindow",
     "JG_FAIL",
     {"GameOver:3"},
     std::nullopt},
    {"FailOnAFirstRun",
     1,
     false,
     true,
     std::nullopt,
     R::FAILURE,
     "GameOverWindow",
     "JG_FAIL",
     {"GameOver:1"},
     std::nullopt},
    // Each flag reports its event, clear first; the fail decides the window and nothing is saved.
    {"BothFlags",
     3,
     true,
     true,
     Statuses({{3, 1}}),
     R::FAILURE,
     "GameOverWindow",
     "JG_FAIL",
     {"StageClear:3", "GameOver:3"},
     std::nullopt},
};

class Outcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcome, EventWindowJingleAndSavedProgress) {
  const OutcomeCase& c = GetParam();
  ResultWorld r({.stages = kStages, .stage = c.stage, .savedStatuses = c.before});
  const std::optional<std::string> fileBefore = r.SaveBytes();
  r.Frame();
  game::MetrixAnalytics::stageTime = TimeSpan::FromSeconds(90);  // a minute and a half counted
  r.trace.clear();

  r.EndStage(c.clear, c.dead);

  EXPECT_EQ(r.log.Count("info: call excute"), 1);
  EXPECT_EQ(ResultMenuCtrl::instance()->GetResult(), c.result);
  EXPECT_TRUE(ResultMenuCtrl::instance()->IsResult());
  EXPECT_EQ(r.Events(), c.events);
  ASSERT_NE(r.Window(), nullptr);
  EXPECT_EQ(r.Window()->Name(), c.window);
  EXPECT_EQ(r.Window()->Parent()->Name(), "FrontCanvas");
  EXPECT_TRUE(r.Window()->ActiveInHierarchy());
  EXPECT_EQ(r.Played(), std::vector<std::string>{c.jingle})
      << "the jingle, and nothing else, in the result frame";

  // The play time joins the record whatever the outcome.
  EXPECT_EQ(game::SaveDataCtrl::instance()->localSaveData.playTime, TimeSpan::FromSeconds(90));
  EXPECT_FALSE(game::MetrixAnalytics::isCount);
  const bool clearTimeLogged =
      r.log.Contains("info: Stage_" + std::to_string(c.stage) + " clearTime : 00:01:30");
  EXPECT_EQ(clearTimeLogged, c.result == R::SUCCESS);

  if (c.saved) {
    EXPECT_EQ(r.SavedStatuses(), *c.saved);
    EXPECT_NE(r.SaveBytes(), fileBefore) << "written again, with the new play time";
    EXPECT_EQ(game::SaveDataCtrl::instance()->localSaveData.BlockStatuses, *c.saved);
  } else {
    EXPECT_EQ(r.SaveBytes(), fileBefore) << "a fail saves nothing";
    EXPECT_EQ(game::SaveDataCtrl::instance()->localSaveData.BlockStatuses,
              c.before ? *c.before : Statuses({{1, 1}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, Outcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultOutcome, BeforeTheResultPhaseThereIsNoResult) {
  ResultWorld r;
  r.w.Frames(10, kFrame);
  EXPECT_FALSE(ResultMenuCtrl::instance()->IsResult());
  EXPECT_EQ(r.Window(), nullptr);
  EXPECT_TRUE(r.Events().empty());
}

TEST(ResultOutcome, ASecondCallChangesNothing) {
  ResultWorld r({.savedStatuses = Statuses({{3, 1}})});
  r.EndStage(true, false);
  const auto saved = r.SaveBytes();
  ResultMenuCtrl::instance()->Excute();
  r.Frame();
  EXPECT_EQ(r.Events(), std::vector<std::string>{"StageClear:3"});
  EXPECT_EQ(r.SaveBytes(), saved);
  int windows = 0;
  for (GameObject* child : r.w.E().FindObject("FrontCanvas")->Children())
    if (!child->IsDestroyed() && child->GetComponent<game::StageEnd>()) ++windows;
  EXPECT_EQ(windows, 1);
}

TEST(ResultOutcome, AClearOfAStageAddedSinceTheSaveIsRecorded) {
  // The save comes from a build with fewer stages; read against the longer list it grows, so a
  // clear of one of the new stages is kept like any other.
  ResultWorld r({.stages = kStages,
                 .stage = 12,
                 .savedStatuses = std::vector<std::int32_t>{0, 2, 2, 2, 2, 2}});
  r.EndStage(true, false);
  EXPECT_FALSE(
      r.log.Contains("warning: ResultMenuCtrl: stage 12 has no saved status (the save holds 6); "
                     "its clear is not recorded"));
  EXPECT_EQ(r.SavedStatuses(),
            Statuses({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 1}, {12, 2}, {13, 1}}));
  EXPECT_EQ(r.Window()->Name(), "ClearWindow");
}

TEST(ResultOutcome, SpareButtonOperations) {
  ResultWorld r;
  ResultMenuCtrl::instance()->NextStage();
  ResultMenuCtrl::instance()->ToSelectMenu();
  EXPECT_EQ(r.log.Count("info: f"), 1);
  EXPECT_FALSE(ResultMenuCtrl::instance()->IsResult());
}

}  // namespace
}  // namespace ts::testing
