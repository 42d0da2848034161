// The countdown display after the last drop (StageTimer) as the shipped common stage scene
// authors it: 5 seconds, digit sprites png/Timer/num_0 to num_9, and the children "Frame",
// "WhiteFrame" and "Num" hidden until the last drop. Frames last 1/32 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frame/StageTimer.h"
#include "tests/scenario/play/PlayWorld.h"

namespace ts::testing {
namespace {

using S = game::PlayFlow::STATE;

constexpr Vec2 kSpot{0.0f, -1.5f};

// Reads the timer's display through the state of its child objects. It keeps a reference into the
// world's object tree, so it must not outlive the PlayWorld it was built from.
class TimerView {
 public:
  explicit TimerView(PlayWorld& p) : timer_(*p.Named("FrontCanvas").FindChild("StageTimer")) {}
  // Works while "Num" is hidden too, which lets the never-shown cases check the digit although
  // nothing is displayed.
  std::string Digit() const { return SpritePath(Image("Num").GetSprite()); }
  float Fill() const { return Image("WhiteFrame").FillAmount(); }
  GameObject& Child(const char* name) const { return *timer_.FindChild(name); }
  // How many of the three children are shown.
  int Shown() const {
    int n = 0;
    for (const char* name : {"Frame", "WhiteFrame", "Num"}) n += Child(name).ActiveSelf() ? 1 : 0;
    return n;
  }
  game::StageTimer& Component() const { return *timer_.GetComponent<game::StageTimer>(); }

 private:
  UIImage& Image(const char* name) const { return *Child(name).GetComponent<UIImage>(); }
  GameObject& timer_;
};

std::vector<Placed> Stage() {
  return {WidePlatform(), FailRegion()};
}
std::vector<Placed> Squares(int n) {
  std::vector<Placed> out;
  // The fixed "0" prefix gives two-digit names such as "00_Square" only up to index 9.
  for (int i = 0; i < n; ++i) out.push_back(BlockOf("Square", "0" + std::to_string(i) + "_Square"));
  return out;
}
// Press and release each take a frame. When the block is the last one, the timer has already
// counted the release frame by the time this returns.
void DropOne(PlayWorld& p, Vec2 at) {
  p.Down(at, kExactFrame);
  p.Up(at, kExactFrame);
}

TEST(StageTimer, CountsFiveToOneAndStaysOnOneWhileThePhaseStaysBelowItsEnd) {
  // Without the clear checker the phase stays PLAY after the last drop.
  PlayWorld p(Stage(), Squares(1), PlayOptions{.withoutClearChecker = true});
  p.StartPlay(kExactFrame);
  TimerView t(p);
  ASSERT_EQ(t.Shown(), 0);
  DropOne(p, kSpot);  // the first counting frame

  std::vector<std::string> digits{t.Digit()};
  float lastFill = t.Fill();
  EXPECT_FLOAT_EQ(lastFill, 1.0f / 160.0f) << "just above 0 after the first frame";
  // DropOne already ran frame 1, so k starts at 2. The 5 s are used up at k = 160, and the
  // remaining 60 frames check that digit and fill hold their end values.
  for (int k = 2; k <= 220; ++k) {                  // k frames counted: limitTime = 5 - k/32
    if (k == 100) t.Child("Num").SetActive(false);  // shown again by the next counting frame
    p.Frame(kExactFrame);
    ASSERT_EQ(t.Shown(), 3) << "frame " << k;
    // Only changes are recorded, so a skipped digit or one that came back would alter the list
    // compared after the loop.
    if (digits.back() != t.Digit()) digits.push_back(t.Digit());
    // The fill is the elapsed share of the 5 s: k = 80 gives 0.5, and from k = 160 on it is capped
    // at 1.
    const float expectedFill = k >= 160 ? 1.0f : static_cast<float>(k) / 160.0f;
    ASSERT_FLOAT_EQ(t.Fill(), expectedFill) << "frame " << k;
    ASSERT_GE(t.Fill(), lastFill);
    lastFill = t.Fill();
    // The digit is the whole seconds left plus one. At k = 32 exactly 4.0 s remain, giving 5; one
    // frame later 3.96875 s remain, giving 4.
    if (k == 32) {
      EXPECT_EQ(t.Digit(), "png/Timer/num_5") << "4.0 s left shows entry 5";
    }
    if (k == 33) {
      EXPECT_EQ(t.Digit(), "png/Timer/num_4") << "3.97 s left shows entry 4";
    }
  }
  EXPECT_EQ(digits,
            (std::vector<std::string>{"png/Timer/num_5", "png/Timer/num_4", "png/Timer/num_3",
                                      "png/Timer/num_2", "png/Timer/num_1"}));
  EXPECT_EQ(p.Phase(), S::PLAY);
}

TEST(StageTimer, ReadsOneWithNoTimeLeftAtTheClearAndHidesWhenResultIsPublished) {
  PlayWorld p(Stage(), Squares(1));
  p.StartPlay(kExactFrame);
  TimerView t(p);
  DropOne(p, kSpot);
  while (!p.Data().isClear) {
    ASSERT_EQ(t.Shown(), 3);
    p.Frame(kExactFrame);
  }
  EXPECT_EQ(t.Digit(), "png/Timer/num_1") << "its 5 s run out with the 5 s settle countdown";
  EXPECT_FLOAT_EQ(t.Fill(), 1.0f);
  // The clear flag alone does not hide the timer; it stays up until the phase itself reads RESULT.
  while (p.Phase() != S::RESULT) {
    ASSERT_EQ(t.Shown(), 3);
    p.Frame(kExactFrame);
  }
  EXPECT_EQ(t.Shown(), 0) << "hidden in the first frame that reads RESULT";
  EXPECT_EQ(StateOf(t.Component(), "isEnd"), true);
  const float limit = StateOf(t.Component(), "limitTime").get<float>();
  // These 40 frames are 1.25 s, so a timer still counting would have moved well away from the
  // saved limit.
  p.Frames(40, kExactFrame);
  EXPECT_EQ(t.Shown(), 0);
  EXPECT_EQ(StateOf(t.Component(), "limitTime").get<float>(), limit) << "no counting after the end";
}

struct NeverShownCase {
  const char* name;
  Vec2 firstDrop;  // of two blocks; the second is never dropped
  S endPhase;
  friend void PrintTo(const NeverShownCase& c, std::ostream* os) { *os << c.name; }
};

class TimerBeforeLastDrop : public ::testing::TestWithParam<NeverShownCase> {};

TEST_P(TimerBeforeLastDrop, IsNeverShownAndNeverCounts) {
  const NeverShownCase& c = GetParam();
  PlayWorld p(Stage(), Squares(2));
  p.StartPlay(kExactFrame);
  TimerView t(p);
  DropOne(p, c.firstDrop);
  // With a second block still waiting, the last drop never happens. The 150 frames last about 4.7
  // s, long enough for a wrongly started count to change digit and fill.
  for (int i = 0; i < 150; ++i) {
    p.Frame(kExactFrame);
    ASSERT_EQ(t.Shown(), 0) << "frame " << i;
    ASSERT_EQ(t.Digit(), "png/Timer/num_5");
    ASSERT_EQ(t.Fill(), 0.0f);
  }
  EXPECT_EQ(p.Phase(), c.endPhase);
  // Reaching RESULT ends the timer even though it never counted; in PLAY it stays open.
  EXPECT_EQ(StateOf(t.Component(), "isEnd"), c.endPhase == S::RESULT);
  EXPECT_EQ(StateOf(t.Component(), "limitTime").get<float>(), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerBeforeLastDrop,
                         ::testing::Values(NeverShownCase{"OneBlockLeft", kSpot, S::PLAY},
                                           // Off the platform's edge into the fail region.
                                           NeverShownCase{
                                               "FailBeforeTheLastDrop", {4.5f, -4.0f}, S::RESULT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ts::testing
