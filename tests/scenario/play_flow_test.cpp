/*
 * Loads a small stage from JSON into a GameWorld, steps it frame by frame and checks which phase
 * StageData publishes in each frame. Recording components stand before and after the flow
 * controller in the scene, which makes the update order inside a frame visible. The other tests
 * use the same stage to check the block list, the frame in which an outcome becomes RESULT, a
 * component added too late to set up, and stages loaded on top. Frame numbers count from the
 * stage's first frame, so an extra frame shifts the expected values.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/core/StageData.h"
#include "game/frame/StageLoader.h"
#include "game/frame/Template.h"
#include "tests/scenario/GameWorld.h"

namespace ts::testing {
namespace {

using game::PlayFlow;
using game::StageData;
using S = PlayFlow::STATE;

// Reads the published phase in its own per-frame step and sets itself up at its start phase.
class PhaseReader : public Component {
 public:
  S StartTiming = S::PRE_INIT;
  std::vector<S> seen;
  int inits = 0;
  int initFrame = 0;
  static void Describe(TypeBuilder<PhaseReader>& t) {
    t.Field("StartTiming", &PhaseReader::StartTiming);
  }
  // Setup happens only in a frame that reads exactly StartTiming, so a reader that misses the
  // phase never sets up. The isInit latch matters for phases that last: LOAD is seen three frames
  // running but would still count once.
  void OnFrame() override {
    const S now = StageData::instance()->state;
    seen.push_back(now);
    if (!isInit && now == StartTiming) {
      isInit = true;
      ++inits;
      initFrame = static_cast<int>(GetEngine().FrameCount());
    }
  }

 private:
  bool isInit = false;
};

void Reg(ComponentRegistry& r) {
  r.Add<PhaseReader>("PhaseReader");
}

// The order of the objects matters: Before, Flow and After are updated in that order. "Deep" is a
// grandchild of Blocks, there to show that the block list takes direct children only.
const char* kStage = R"({"objects": [
  {"name": "Before", "components": [{"type": "PhaseReader"}]},
  {"name": "Flow", "components": [{"type": "StageFlowCtrl"}, {"type": "StageData", "StartTiming": "PRE_INIT", "EndTiming": "UNLOAD"},
                                   {"type": "ResultMenuCtrl"}]},
  {"name": "After", "components": [{"type": "PhaseReader"}]},
  {"name": "Blocks", "tag": "StageData", "components": [{"type": "BlockListCtrl"}],
   "children": [{"name": "B0", "children": [{"name": "Deep"}]}, {"name": "B1"}]}]})";

struct Stage {
  GameWorld w{Reg};
  Stage() {
    // The scene file has to be written before LoadScene can find it by name.
    w.Write("scenes/Stage.json", kStage);
    w.E().LoadScene("Stage", LoadMode::Single);
  }
  PhaseReader& Reader(const char* name) {
    return *w.E().FindObject(name)->GetComponent<PhaseReader>();
  }
};

// Before runs ahead of the controller and so reads what the previous frame published: its list is
// After's moved one place, with NONE in front. PRE_INIT is After's fourth entry and Before's
// fifth, hence the setup frames 4 and 5.
TEST(PlayFlow, PhasesFrameByFrameForReadersBeforeAndAfterTheController) {
  Stage s;
  s.w.Frames(8);
  const std::vector<S> after{S::LOAD, S::LOAD, S::LOAD, S::PRE_INIT,
                             S::INIT, S::PLAY, S::PLAY, S::PLAY};
  const std::vector<S> before{S::NONE,     S::LOAD, S::LOAD, S::LOAD,
                              S::PRE_INIT, S::INIT, S::PLAY, S::PLAY};
  EXPECT_EQ(s.Reader("After").seen, after);
  EXPECT_EQ(s.Reader("Before").seen, before);
  // Each sets itself up exactly once, one frame apart.
  EXPECT_EQ(s.Reader("After").inits, 1);
  EXPECT_EQ(s.Reader("Before").inits, 1);
  EXPECT_EQ(s.Reader("After").initFrame, 4);
  EXPECT_EQ(s.Reader("Before").initFrame, 5);
}

TEST(PlayFlow, BlockListHoldsDirectChildrenInOrderAllHidden) {
  Stage s;
  s.w.Frames(4);
  StageData* data = StageData::instance();
  ASSERT_TRUE(data->blockList);
  ASSERT_EQ(data->blockList->size(), 2u);
  EXPECT_EQ((*data->blockList)[0]->Name(), "B0");
  EXPECT_EQ((*data->blockList)[1]->Name(), "B1");
  EXPECT_FALSE((*data->blockList)[0]->ActiveSelf());
  EXPECT_TRUE(s.w.E().FindObject("Blocks")->ActiveSelf());
}

struct OutcomeCase {
  const char* name;
  int setAtFrame;  // frame whose end sets the flags (0: before the play starts)
  bool clear, dead;
  int resultFrame;
};

class PlayFlowOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// Flags set after frame 8 are seen in frame 9 and give RESULT in frame 10. Flags set before frame
// 1 wait for PLAY, first published in frame 6, and give RESULT in frame 7.
TEST_P(PlayFlowOutcome, ResultIsPublishedOnceTheFrameAfterTheOutcomeIsSeen) {
  const auto& c = GetParam();
  Stage s;
  LogCapture log;
  int resultAt = 0;
  // Twelve frames leave at least two after the latest RESULT, in which a repeated "call excute"
  // would be caught by the count.
  for (int f = 1; f <= 12; ++f) {
    if (f - 1 == c.setAtFrame) {
      StageData::instance()->isClear = c.clear;
      StageData::instance()->isDead = c.dead;
    }
    s.w.Frames(1);
    if (!resultAt && StageData::instance()->state == S::RESULT) resultAt = f;
  }
  EXPECT_EQ(resultAt, c.resultFrame);
  EXPECT_EQ(log.Count("info: call excute"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayFlowOutcome,
                         ::testing::Values(OutcomeCase{"ClearBeforePlay", 0, true, false, 7},
                                           OutcomeCase{"DeadDuringPlay", 8, false, true, 10},
                                           OutcomeCase{"BothAtOnce", 8, true, true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// INIT was published in frame 5, so a Template added after frame 7 with that start phase can never
// meet it.
TEST(PlayFlow, StartPhaseAlreadyPassedNeverSetsUp) {
  Stage s;
  s.w.Frames(7);
  ASSERT_EQ(StageData::instance()->state, S::PLAY);
  GameObject& late = s.w.E().CreateObject("Late");
  auto& t = late.AddComponent<game::Template>();
  t.StartTiming = S::INIT;
  s.w.Frames(5);
  EXPECT_FALSE(
      s.w.E().FindObject("Late")->GetComponent<game::Template>()->CallOperation("NoSuchOp"));
  nlohmann::json state;
  WriteContext wc;
  // The flag is read through the component's registered fields. If none is named isInit, state
  // stays a JSON null, which is not equal to false, so the test fails instead of passing by
  // accident.
  for (auto& f : t.Type()->fields)
    if (f.name == "isInit") state = f.write(t, wc);
  EXPECT_EQ(state, false);
}

// Each case builds a fresh Stage, so the count of 2 is the base scene plus the one just loaded.
// "Flow" exists only in the base scene, and finding it shows that loading did not replace that
// scene.
TEST(StageLoader, NamesTakeTwoDigitsAndLoadOnTop) {
  const std::pair<int, const char*> cases[] = {{3, "Stage_03"}, {0, "Stage_00"}, {10, "Stage_10"}};
  for (const auto& [number, scene] : cases) {
    SCOPED_TRACE(scene);
    Stage s;
    s.w.Write(std::string("scenes/") + scene + ".json", R"({"objects": [{"name": "Blocks"}]})");
    GameObject& o = s.w.E().CreateObject("Loader");
    o.AddComponent<game::StageLoader>().LoadStage(number);
    ASSERT_EQ(s.w.E().SceneCount(), 2);
    EXPECT_EQ(s.w.E().SceneAt(1)->name, scene);
    EXPECT_NE(s.w.E().FindObject("Blocks"), nullptr);
    EXPECT_NE(s.w.E().FindObject("Flow"), nullptr);
  }
}

}  // namespace
}  // namespace ts::testing
