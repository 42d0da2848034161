// The advert's phase-gated marker: set up at its start phase, ended at or after its end phase.
#include "game/services/AdMobCtrl.h"
#include "tests/scenario/result/ResultWorld.h"

namespace ts::testing {
namespace {

using game::AdMobCtrl;
using S = game::PlayFlow::STATE;

// Publishes a list of play phases to an AdMobCtrl, one per frame, and compares its two flags after
// each frame with the expected rows. A case is one start and end phase with three lists of equal
// length, read by the same index. The phase travels through the shared StageData instance, which
// the test writes directly.
struct GateCase {
  const char* name;
  S start, end;
  std::vector<S> phases;     // published before each frame
  std::vector<bool> isInit;  // after each frame
  std::vector<bool> isEnd;
};

// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const GateCase& c) {
  return os << c.name;
}

// The start needs an exact match, while the end accepts its phase or a later one, but only once
// started. In the second case INIT already satisfies the end, yet nothing happens until PLAY
// starts the gate, and both flags rise in that frame.
const GateCase kGates[] = {
    {"InitToResult",
     S::INIT,
     S::RESULT,
     {S::LOAD, S::PRE_INIT, S::INIT, S::PLAY, S::PLAY, S::RESULT, S::RESULT},
     {false, false, true, true, true, true, true},
     {false, false, false, false, false, true, true}},
    {"EndsInItsStartFrameWhenTheEndIsEarlier",
     S::PLAY,
     S::INIT,
     {S::INIT, S::PLAY, S::RESULT},
     {false, true, true},
     {false, true, true}},
    {"AStartPhaseThatHasPassedNeverComes",
     S::PRE_INIT,
     S::RESULT,
     {S::INIT, S::PLAY, S::RESULT},
     {false, false, false},
     {false, false, false}},
    {"UnloadIsNeverReached",
     S::INIT,
     S::UNLOAD,
     {S::INIT, S::PLAY, S::RESULT},
     {true, true, true},
     {false, false, false}},
};

class AdMobGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(AdMobGate, FollowsThePublishedPhase) {
  const GateCase& c = GetParam();
  GameWorld w;
  w.Write("scenes/Gate.json", R"({"objects": [
    {"name": "Data", "components": [{"type": "StageData"}]},
    {"name": "Ad", "components": [{"type": "AdMobCtrl", "StartTiming": ")" +
                                  std::string(EnumName(c.start)) + R"(", "EndTiming": ")" +
                                  EnumName(c.end) + R"("}]}]})");
  w.E().LoadScene("Gate", LoadMode::Single);
  auto* gate = w.E().FindObject("Ad")->GetComponent<AdMobCtrl>();
  for (std::size_t i = 0; i < c.phases.size(); ++i) {
    // The scene has no play flow component to move the phase on, so the value set here is what the
    // gate sees in the next frame.
    game::StageData::instance()->state = c.phases[i];
    w.Frames(1);
    EXPECT_EQ(gate->IsInit(), c.isInit[i]) << "frame " << i;
    EXPECT_EQ(gate->IsEnd(), c.isEnd[i]) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Phases, AdMobGate, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdMobCtrl, InitAndEndSetTheirFlagsDirectly) {
  // Built without a scene or StageData, so the flags here can come only from the two calls and not
  // from a phase.
  AdMobCtrl gate;
  gate.Init();
  gate.End();
  EXPECT_TRUE(gate.IsInit());
  EXPECT_TRUE(gate.IsEnd());
}

}  // namespace
}  // namespace ts::testing
