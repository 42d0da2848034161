// Play time starts counting at the play phase: the phase-gated starter of the common stage scene.
#include "game/core/StageData.h"
#include "game/services/MetrixStageStart.h"
#include "tests/scenario/persistence/SaveTestSupport.h"

namespace ts::testing {
namespace {

using game::MetrixAnalytics;
using game::PlayFlow;
using game::StageData;
using game::TimeSpan;

constexpr float kFrame = 1.0f / 60.0f;

// The stage's record with a hand-set phase, the starter and the counter, in this order (the
// order of the common stage scene's "StageFlow" object), plus the save data the stage end needs.
class StageTime : public SaveTest {
 protected:
  void Load(const std::string& startTiming) {
    g.emplace();
    g->w.Write("scenes/Stage.json", R"({"objects": [
      {"name": "Lists", "components": [{"type": "SceneListData", "StageList": ["", "S1"]}]},
      {"name": "Save", "components": [{"type": "SaveDataCtrl"}]},
      {"name": "StageFlow", "components": [
        {"type": "StageData", "StartTiming": "UNLOAD", "EndTiming": "UNLOAD"},
        {"type": "MetrixStageStart", "StartTiming": ")" +
                                        startTiming + R"(", "EndTiming": "RESULT"},
        {"type": "MetrixAnalytics"}]}]})");
    g->w.E().LoadScene("Stage", LoadMode::Single);
  }
  void Phase(PlayFlow::STATE s) { StageData::instance()->state = s; }

  void Frames(int n) { g->w.Frames(n, kFrame); }

  std::optional<SaveGame> g;  // made by Load, after the store is in place
};

TEST_F(StageTime, CountingStartsInTheFrameThePlayPhaseIsPublished) {
  Load("PLAY");
  for (auto s : {PlayFlow::STATE::LOAD, PlayFlow::STATE::PRE_INIT, PlayFlow::STATE::INIT}) {
    Phase(s);
    Frames(1);
    EXPECT_FALSE(MetrixAnalytics::isCount);
  }
  MetrixAnalytics::stageTime = TimeSpan::FromSeconds(9);  // left over from an earlier stage
  Phase(PlayFlow::STATE::PLAY);
  Frames(1);
  EXPECT_TRUE(MetrixAnalytics::isCount);
  EXPECT_EQ(MetrixAnalytics::stageTime, TimeSpan::FromMilliseconds(17))
      << "the PLAY frame itself counts";
  Frames(9);
  EXPECT_EQ(MetrixAnalytics::stageTime, TimeSpan::FromMilliseconds(170));

  // The stage result turns counting off; the starter has done its one job and stays quiet.
  MetrixAnalytics::StageEnd();
  Frames(5);
  EXPECT_FALSE(MetrixAnalytics::isCount);
  EXPECT_EQ(g->Record().playTime, TimeSpan::FromMilliseconds(170));
}

TEST_F(StageTime, AStartPhaseThatHasPassedNeverStartsCounting) {
  Load("INIT");
  Phase(PlayFlow::STATE::PLAY);
  Frames(5);
  EXPECT_FALSE(MetrixAnalytics::isCount);
  EXPECT_EQ(MetrixAnalytics::stageTime, TimeSpan{});
}

}  // namespace
}  // namespace ts::testing
