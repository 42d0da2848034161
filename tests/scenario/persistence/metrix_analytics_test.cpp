// Play-time measurement: frame times in whole milliseconds, the stage time, and the clear time.
#include "tests/scenario/persistence/SaveTestSupport.h"

namespace ts::testing {
namespace {

using game::MetrixAnalytics;
using game::TimeSpan;

struct FrameCase {
  float seconds;
  std::int64_t milliseconds;
};

class FrameTime : public ::testing::TestWithParam<FrameCase> {};

// 0.0625 is exact in binary, so 62.5 ms is a true tie: it gives 63, and -63 for the negative
// value. Rounding halves to even would give 62.
TEST_P(FrameTime, IsRoundedToWholeMillisecondsHalvesAwayFromZero) {
  EXPECT_EQ(MetrixAnalytics::FrameTime(GetParam().seconds),
            TimeSpan::FromMilliseconds(GetParam().milliseconds));
}

// A frame below half a millisecond, such as 0.0004 s, counts as nothing, however many of them
// follow each other.
INSTANTIATE_TEST_SUITE_P(Frames, FrameTime,
                         ::testing::Values(FrameCase{0.0166667f, 17}, FrameCase{0.0164f, 16},
                                           FrameCase{0.0625f, 63}, FrameCase{-0.0625f, -63},
                                           FrameCase{0.0f, 0}, FrameCase{0.0004f, 0},
                                           FrameCase{0.5f, 500}));

using AnalyticsTest = SaveTest;

TEST_F(AnalyticsTest, CountsEachFrameOnlyWhileCountingIsOn) {
  SaveGame g;
  // Set before the first frame on purpose: the component switches it off again when it first
  // becomes active, so that frame adds no time.
  MetrixAnalytics::isCount = true;
  g.w.Frames(1, 1.0f / 60.0f);
  EXPECT_FALSE(MetrixAnalytics::isCount) << "switched off when the component first becomes active";
  EXPECT_EQ(MetrixAnalytics::stageTime, TimeSpan{});

  MetrixAnalytics::StageStart();
  g.w.Frames(3, 1.0f / 60.0f);
  // Each frame is rounded before it is added: a sixtieth of a second is 16.67 ms and counts as 17,
  // so three give 51 and not 50.
  EXPECT_EQ(MetrixAnalytics::stageTime, TimeSpan::FromMilliseconds(51));
  MetrixAnalytics::StageEnd();
  g.w.Frames(3, 1.0f / 60.0f);
  EXPECT_EQ(MetrixAnalytics::stageTime, TimeSpan::FromMilliseconds(51)) << "kept, not counted on";
  EXPECT_EQ(g.Record().playTime, TimeSpan::FromMilliseconds(51));

  MetrixAnalytics::StageStart();
  EXPECT_EQ(MetrixAnalytics::stageTime, TimeSpan{});
}

// StageEnd adds the stage time to the record but does not clear it; only StageStart does. Two ends
// in a row therefore add 4 s + 4 s = 8 s.
TEST_F(AnalyticsTest, TwoStageEndsAddTheSameStageTimeTwice) {
  SaveGame g;
  MetrixAnalytics::stageTime = TimeSpan::FromSeconds(4);
  MetrixAnalytics::StageEnd();
  MetrixAnalytics::StageEnd();
  EXPECT_EQ(g.Record().playTime, TimeSpan::FromSeconds(8));
  EXPECT_FALSE(MetrixAnalytics::isCount);
}

TEST_F(AnalyticsTest, ClearTimeIsThePlaySinceThePreviousClear) {
  SaveGame g;
  // This frame lets the component do its initial switching off. Without it, the first counted
  // frame would turn off the counting that StageStart had just turned on.
  g.w.Frames(1);
  MetrixAnalytics::StageStart();
  g.w.Frames(180, 0.5f);  // a minute and a half
  LogCapture log;
  MetrixAnalytics::StageEnd();
  // The play time is 90 s and the previous clear stands at 0, so 1:30 is logged and 90 s becomes
  // the new mark. The second clear adds no play time, and 90 - 90 gives zero.
  MetrixAnalytics::ThrowClearTime(3);
  MetrixAnalytics::StageStart();  // the next stage, cleared without a counted frame
  MetrixAnalytics::StageEnd();
  MetrixAnalytics::ThrowClearTime(4);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"info: Stage_3 clearTime : 00:01:30",
                                                   "info: Stage_4 clearTime : 00:00:00"}));
  EXPECT_EQ(g.Record().lastStageTime, TimeSpan::FromSeconds(90));
}

TEST_F(AnalyticsTest, PlayTimeReachesTheFileWithTheNextSave) {
  {
    SaveGame g;
    MetrixAnalytics::stageTime = TimeSpan::FromMilliseconds(1234);
    MetrixAnalytics::StageEnd();
    // StageEnd changes only the record in memory, so the file does not exist until the explicit
    // save.
    EXPECT_FALSE(FileBytes());
    g.Ctrl().Excute_Save();
  }
  Restart();
  SaveGame g;
  EXPECT_EQ(g.Record().playTime, TimeSpan::FromMilliseconds(1234));
}

}  // namespace
}  // namespace ts::testing
