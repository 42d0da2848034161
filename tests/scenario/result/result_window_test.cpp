// A result window over time: the jingle, then the advert with the game's audio off, then the
// audio, the music, the back key and the buttons, for each way the advert network answers.
#include "tests/scenario/result/ResultWorld.h"

namespace ts::testing {
namespace {

// What one frame ended with.
struct Snapshot {
  double time = 0.0;
  bool playAd = false;  // "Play Ad" has been logged
  bool advertOnScreen = false;
  bool buttons = false;
  bool offChildren = false;
  bool audio = false;
  std::string music;
  bool canReturn = false;
};

Snapshot Take(const ResultWorld& r) {
  return {r.w.engine->Time(),
          r.LogIndex("info: Play Ad") >= 0,
          r.ads->IsShowingAd(),
          r.ButtonsShown(),
          r.OffChildrenShown(),
          r.AudioOn(),
          r.Music(),
          r.CanReturn()};
}

// The frames from the result frame to the first one that ends with the buttons shown.
std::vector<Snapshot> RunResult(ResultWorld& r, bool clear, bool dead,
                                const std::function<void(ResultWorld&)>& eachFrame = {}) {
  r.EndStage(clear, dead);
  std::vector<Snapshot> frames{Take(r)};
  while (!frames.back().buttons && frames.size() < 2000) {
    r.Frame();
    if (eachFrame) eachFrame(r);
    frames.push_back(Take(r));
  }
  return frames;
}

int FirstWith(const std::vector<Snapshot>& frames, bool Snapshot::*flag) {
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (frames[i].*flag) return static_cast<int>(i);
  return -1;
}

struct AdModeCase {
  const char* name;
  AdNetworkMode mode;
  bool advertShown;                // an advert was on screen at some frame
  std::vector<std::string> lines;  // in this order, between "Play Ad" and the buttons
};

std::ostream& operator<<(std::ostream& os, const AdModeCase& c) {
  return os << c.name;
}

const AdModeCase kAdModes[] = {
    {"Fill",
     AdNetworkMode::Fill,
     true,
     {"info: Play Ad", "info: Showing", "info: Log : OnInterstitialDismissedEvent",
      "info: Log : OnInterstitialLoadedEvent", "info: AD END "}},
    {"NoAdvertReady", AdNetworkMode::NoFill, false, {"info: Play Ad", "info: Ad not ready"}},
    {"DisplayFails",
     AdNetworkMode::Fail,
     false,
     {"info: Play Ad", "info: Showing",
      "info: Log : InterstitialFailedToDisplayEvent ERROR_CODE = -4205",
      "info: Log : OnInterstitialLoadedEvent", "info: AD END "}},
};

class ResultWindow : public ::testing::TestWithParam<AdModeCase> {};

TEST_P(ResultWindow, ButtonsAppearOnlyAfterTheJingleAndTheAdvert) {
  const AdModeCase& c = GetParam();
  ResultWorld r({.ads = c.mode});
  r.Frame();
  ASSERT_EQ(r.Music(), "title");
  const std::vector<Snapshot> frames = RunResult(r, true, false);
  ASSERT_TRUE(frames.back().buttons) << "the buttons never came";
  const int playAd = FirstWith(frames, &Snapshot::playAd);
  const int ready = static_cast<int>(frames.size()) - 1;
  ASSERT_GE(playAd, 0);

  // The result frame already has the window, without its buttons.
  EXPECT_NE(r.Window(), nullptr);
  EXPECT_FALSE(frames[0].buttons);
  EXPECT_FALSE(frames[0].offChildren);
  // The advert comes only once the jingle has had its full length.
  EXPECT_GE(frames[playAd].time - r.PlayedAt("JG_CLEAR"), kJingleSeconds - 1e-6);
  EXPECT_LT(frames[playAd - 1].time - r.PlayedAt("JG_CLEAR"), kJingleSeconds + 2 * kFrame);
  // Before: the music goes on; from the advert on: silence, nothing to press, no way back.
  for (int i = 0; i < playAd; ++i) EXPECT_TRUE(frames[i].audio) << "frame " << i;
  for (int i = 0; i < ready; ++i) {
    EXPECT_FALSE(frames[i].buttons) << "frame " << i;
    EXPECT_FALSE(frames[i].offChildren) << "frame " << i;
    EXPECT_FALSE(frames[i].canReturn) << "frame " << i;
  }
  for (int i = playAd; i < ready; ++i) {
    EXPECT_FALSE(frames[i].audio) << "frame " << i;
    EXPECT_EQ(frames[i].music, "") << "frame " << i;
  }
  bool shown = false;
  for (int i = 0; i < static_cast<int>(frames.size()); ++i)
    if (frames[i].advertOnScreen) {
      shown = true;
      EXPECT_GE(i, playAd);
      EXPECT_LT(i, ready);
    }
  EXPECT_EQ(shown, c.advertShown);
  if (c.mode == AdNetworkMode::NoFill) {
    EXPECT_EQ(ready, playAd) << "buttons in the frame the jingle ends";
  }

  // Then everything comes back together.
  EXPECT_TRUE(frames[ready].buttons);
  EXPECT_TRUE(frames[ready].offChildren);
  EXPECT_TRUE(frames[ready].audio);
  EXPECT_EQ(frames[ready].music, "title") << "the music starts again";
  EXPECT_TRUE(frames[ready].canReturn);
  EXPECT_TRUE(r.Ads().isFinishAd);

  int last = r.LogIndex("info: call excute");
  for (const std::string& line : c.lines) {
    const int at = r.LogIndex(line, last);
    EXPECT_GT(at, last) << line;
    last = at;
  }
}

INSTANTIATE_TEST_SUITE_P(AdModes, ResultWindow, ::testing::ValuesIn(kAdModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultWindowFail, GameOverWindowFollowsTheSameRoad) {
  ResultWorld r;
  const std::vector<Snapshot> frames = RunResult(r, false, true);
  ASSERT_TRUE(frames.back().buttons);
  EXPECT_EQ(r.Window()->Name(), "GameOverWindow");
  EXPECT_GE(frames[FirstWith(frames, &Snapshot::playAd)].time - r.PlayedAt("JG_FAIL"),
            kJingleSeconds - 1e-6);
  EXPECT_GE(r.LogIndex("info: Log : OnInterstitialDismissedEvent"), 0);
  EXPECT_TRUE(frames.back().canReturn);
}

TEST(ResultWindowFail, ANetworkThatFailsAfterTheAdvertStillBringsTheButtonsBack) {
  ResultWorld r;
  bool switched = false;
  const std::vector<Snapshot> frames = RunResult(r, true, false, [&switched](ResultWorld& w) {
    // Once the advert is up, every later load fails.
    if (!switched && w.ads->IsShowingAd()) {
      w.ads->SetNetworkMode(AdNetworkMode::NoFill);
      switched = true;
    }
  });
  ASSERT_TRUE(switched);
  ASSERT_TRUE(frames.back().buttons);
  EXPECT_GE(r.log.Count("info: Log : OnInterstitialFailedEvent ERROR_CODE = 204"), 2);
  EXPECT_TRUE(r.log.Contains(
      "info: Log : no advert loaded within 8 s of the last one; going on without one"));
  EXPECT_TRUE(frames.back().audio);
  EXPECT_EQ(frames.back().music, "title");
}

TEST(ResultWindowFail, AMissingJingleDoesNotKeepTheButtonsAway) {
  ResultWorld r({.jingles = false});
  const std::vector<Snapshot> frames = RunResult(r, true, false);
  ASSERT_TRUE(frames.back().buttons);
  EXPECT_TRUE(r.log.Contains("info: JG_CLEARという名前のSEがありません"));
  EXPECT_TRUE(
      r.log.Contains("warning: StageEnd: no jingle \"JG_CLEAR\"; the advert follows at once"));
  EXPECT_EQ(FirstWith(frames, &Snapshot::playAd), 1) << "one frame after the result";
}

TEST(ResultWindowFail, AWindowTakenAwayDuringItsAdvertGivesTheAudioBack) {
  ResultWorld r;
  r.EndStage(true, false);
  ASSERT_TRUE(r.RunUntil([&r] { return r.ads->IsShowingAd(); }));
  ASSERT_FALSE(r.AudioOn());
  r.w.E().Destroy(*r.Window());
  r.Frame();
  EXPECT_TRUE(r.AudioOn());
}

TEST(ResultWindowButtons, TheSelectButtonLeadsBackThroughTheReturnTransition) {
  ResultWorld r;
  RunResult(r, true, false);
  GameObject* select = r.Buttons()->FindChild("SelectButton");
  ASSERT_NE(select, nullptr);
  select->GetComponent<UIButton>()->Press();
  EXPECT_TRUE(r.log.Contains("info: Tap a Return Button"));
}

}  // namespace
}  // namespace ts::testing
