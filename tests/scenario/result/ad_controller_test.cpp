// The advert controller over the SDK stand-in: start-up, loads and their retries, the wait flag
// across a shown advert and its reload, and the bound on that wait.
#include "tests/scenario/result/ResultWorld.h"

namespace ts::testing {
namespace {

using game::AdController;

// Runs the advert controller inside a stage scene and checks it from three sides: isFinishAd, the
// flag a caller waits on; the captured log; and the trace of SDK calls and callbacks, stamped with
// game time. Tests that put an advert on screen first run frames until both kinds are loaded, then
// step on until a log line or the flag marks the next point. The network mode decides whether
// loads fill, so the moment a test switches it decides which load fails. Delays are measured
// against the controller's own constants, with a frame or two of tolerance.
constexpr double kRetry = AdController::RELOAD_DELAY;
constexpr double kLimit = AdController::RELOAD_WAIT_LIMIT;

// SDK calls and callbacks of one name, in order, with their game times.
std::vector<double> AdsTimes(const ResultWorld& r, const std::string& call) {
  std::vector<double> out;
  for (auto& t : r.trace)
    if (t.value("event", "") == "ads" && t.value("call", "") == call)
      out.push_back(t["time"].get<double>());
  return out;
}

// Flattens the advert events into comparable strings. A boolean argument is joined to the name, so
// SetDoNotSell with false reads "SetDoNotSell(false)"; other arguments, such as the ad unit, are
// left out and must be read from the trace itself.
std::vector<std::string> AdsCalls(const ResultWorld& r) {
  std::vector<std::string> out;
  for (auto& t : r.trace)
    if (t.value("event", "") == "ads") {
      std::string call = t.value("call", "");
      if (t.contains("value")) call += t["value"].get<bool>() ? "(true)" : "(false)";
      out.push_back(call);
    }
  return out;
}

bool BothLoaded(ResultWorld& r) {
  return r.ads->IsInterstitialReady(AdController::InterstitialAdUnitId) &&
         r.ads->IsRewardedAdReady(AdController::RewardedAdUnitId);
}

TEST(AdController, StartsTheSdkWithItsKeyAndFlagsThenLoadsOneOfEach) {
  ResultWorld r;
  EXPECT_EQ(AdsCalls(r),
            (std::vector<std::string>{"RegisterSdkInitializedHandler", "SetSdkKey", "InitializeSdk",
                                      "SetHasUserConsent(true)", "SetIsAgeRestrictedUser(true)",
                                      "SetDoNotSell(false)"}));
  EXPECT_TRUE(r.ads->IsInitialized());
  EXPECT_TRUE(r.Ads().isFinishAd);
  r.trace.clear();
  // Loading the scene only registers the handler and starts the SDK; its ready callback arrives in
  // this first frame, and the loads are asked for from there.
  r.Frame();
  EXPECT_EQ(AdsCalls(r), (std::vector<std::string>{
                             "OnSdkInitialized", "RegisterInterstitialHandlers", "LoadInterstitial",
                             "RegisterRewardedHandlers", "LoadRewardedAd"}));
  EXPECT_TRUE(r.log.Contains("info: Log : advert SDK initialized"));
  // These indexes count every traced event, not just the advert ones, so they hold only while
  // nothing else is traced ahead of the loads in this frame.
  EXPECT_EQ(r.trace[2]["unit"], AdController::InterstitialAdUnitId);
  EXPECT_EQ(r.trace[4]["unit"], AdController::RewardedAdUnitId);
  ASSERT_TRUE(r.RunUntil([&r] { return BothLoaded(r); }, 60));
  EXPECT_TRUE(r.log.Contains("info: Log : OnInterstitialLoadedEvent"));
  EXPECT_TRUE(r.log.Contains("info: Log : OnRewardedAdLoadedEvent"));
}

// (The SDK's own mediation debugger, which lists the ad units, is a tool asked for on purpose.)
TEST(AdController, TheKeyNeverReachesTheLogAndTheInterstitialUnitOnlyInItsOwnLine) {
  ResultWorld r;
  ASSERT_TRUE(r.RunUntil([&r] { return BothLoaded(r); }, 60));
  r.Ads().ShowInterstitial();
  r.Ads().ShowRewardedAd();
  // 300 frames are 5 s, longer than the 3 s presenter, so the log also covers the advert's end and
  // not only its start.
  r.w.Frames(300, kFrame);
  const std::string unitLine =
      std::string("info: InterstitialAdUnitId = ") + TS_AD_INTERSTITIAL_UNIT;
  ASSERT_TRUE(r.log.Contains(unitLine));
  for (const std::string& line : r.log.Lines()) {
    EXPECT_EQ(line.find(TS_AD_SDK_KEY), std::string::npos) << line;
    if (line != unitLine) {
      EXPECT_EQ(line.find(TS_AD_INTERSTITIAL_UNIT), std::string::npos) << line;
    }
    EXPECT_EQ(line.find(TS_AD_REWARDED_UNIT), std::string::npos) << line;
  }
  for (const auto& t : r.trace)
    EXPECT_EQ(t.dump().find(TS_AD_SDK_KEY), std::string::npos) << t.dump();
}

TEST(AdController, ShowInterstitialBeforeAnythingHasLoadedReleasesTheCallerAtOnce) {
  ResultWorld r;
  r.Ads().ShowInterstitial();  // the SDK has not even reported ready
  EXPECT_TRUE(r.log.Contains("info: Ad not ready"));
  EXPECT_TRUE(r.Ads().isFinishAd);
  r.Frame();  // ready, loads asked for, none answered
  // Clearing the log lets the next check compare the complete output of a single call, which
  // proves that no "Showing" line slipped in.
  r.log.Clear();
  r.Ads().ShowInterstitial();
  EXPECT_EQ(r.log.Lines(), (std::vector<std::string>{std::string("info: InterstitialAdUnitId = ") +
                                                         TS_AD_INTERSTITIAL_UNIT,
                                                     "info: Ad not ready"}));
  EXPECT_TRUE(r.Ads().isFinishAd);
  EXPECT_FALSE(r.ads->IsShowingAd());
}

TEST(AdController, AfterAShownAdvertTheWaitLastsUntilTheReloadCompletes) {
  ResultWorld r;
  ASSERT_TRUE(r.RunUntil([&r] { return BothLoaded(r); }, 60));
  r.Ads().ShowInterstitial();
  EXPECT_TRUE(r.log.Contains("info: Showing"));
  EXPECT_FALSE(r.Ads().isFinishAd);
  ASSERT_TRUE(
      r.RunUntil([&r] { return r.log.Contains("info: Log : OnInterstitialDismissedEvent"); }));
  EXPECT_FALSE(r.Ads().isFinishAd) << "closed, but the next advert has not loaded yet";
  // Counted after the dismissal, so the one extra load expected below can only be the reload.
  // RunUntil looks after each frame and stops at the first one with the flag up.
  const int loadedBefore = r.log.Count("info: Log : OnInterstitialLoadedEvent");
  ASSERT_TRUE(r.RunUntil([&r] { return r.Ads().isFinishAd; }));
  EXPECT_EQ(r.log.Count("info: Log : OnInterstitialLoadedEvent"), loadedBefore + 1)
      << "raised by that load";
  EXPECT_TRUE(r.ads->IsInterstitialReady(AdController::InterstitialAdUnitId));
}

TEST(AdController, FailedReloadsKeepTheWaitAcrossTheirRetriesUntilALoadSucceeds) {
  ResultWorld r;
  ASSERT_TRUE(r.RunUntil([&r] { return BothLoaded(r); }, 60));
  r.Ads().ShowInterstitial();
  // Switched after the show, because the advert on screen had to load first; from here on it is
  // the reload that gets no fill.
  r.ads->SetNetworkMode(AdNetworkMode::NoFill);
  ASSERT_TRUE(
      r.RunUntil([&r] { return r.log.Contains("info: Log : OnInterstitialDismissedEvent"); }));
  const double closedAt = r.w.E().Time();
  ASSERT_TRUE(r.RunUntil(
      [&r] { return r.log.Contains("info: Log : OnInterstitialFailedEvent ERROR_CODE = 204"); }));
  EXPECT_FALSE(r.Ads().isFinishAd);
  // There are 3 s between the failure and the retry, so filling again now affects the retry and
  // leaves exactly one failure in the log.
  r.ads->SetNetworkMode(AdNetworkMode::Fill);  // the retry will fill
  ASSERT_TRUE(r.RunUntil([&r] { return r.Ads().isFinishAd; }));
  EXPECT_EQ(r.log.Count("info: Log : OnInterstitialFailedEvent ERROR_CODE = 204"), 1);
  EXPECT_LT(r.w.E().Time() - closedAt, kLimit) << "released by the load, not by the bound";
  const auto loads = AdsTimes(r, "LoadInterstitial");
  const auto failures = AdsTimes(r, "OnInterstitialLoadFailed");
  ASSERT_EQ(failures.size(), 1u);
  // The last load is the retry and the only failure is the one before it: a failure at 10 s must
  // give a load at 13 s, give or take one frame.
  EXPECT_NEAR(loads.back() - failures.back(), kRetry, kFrame) << "retried 3 s after the failure";
}

TEST(AdController, WhenEveryReloadFailsTheWaitEndsAfterItsBoundAndTheRetriesGoOn) {
  ResultWorld r;
  ASSERT_TRUE(r.RunUntil([&r] { return BothLoaded(r); }, 60));
  r.Ads().ShowInterstitial();
  r.ads->SetNetworkMode(AdNetworkMode::NoFill);
  ASSERT_TRUE(
      r.RunUntil([&r] { return r.log.Contains("info: Log : OnInterstitialDismissedEvent"); }));
  const double closedAt = r.w.E().Time();
  ASSERT_TRUE(r.RunUntil([&r] { return r.Ads().isFinishAd; }));
  const double waited = r.w.E().Time() - closedAt;
  // The small allowance absorbs rounding in the summed frame times. With a bound of 8 s the wait
  // must end between 8 s and about 8.03 s, two frames later.
  EXPECT_GE(waited, kLimit - 1e-6);
  EXPECT_LT(waited, kLimit + 2 * kFrame);
  EXPECT_EQ(
      r.log.Count("info: Log : no advert loaded within 8 s of the last one; going on without one"),
      1);
  const int failures = r.log.Count("info: Log : OnInterstitialFailedEvent ERROR_CODE = 204");
  // Retries 3 s apart leave room for at least two failures within the 8 s wait, so the bound is
  // shown to span several attempts.
  EXPECT_GE(failures, 2);
  // Each round is given the 3 s delay plus half a second for the load to answer: 2 * 3.5 * 60 =
  // 420 frames, enough for two more failures.
  r.w.Frames(static_cast<int>(2 * (kRetry + 0.5) * 60), kFrame);
  EXPECT_GE(r.log.Count("info: Log : OnInterstitialFailedEvent ERROR_CODE = 204"), failures + 2)
      << "still retrying";
  EXPECT_TRUE(r.Ads().isFinishAd);
}

TEST(AdController, TwoLoadFailuresInARowAreRetriedThreeSecondsApart) {
  ResultWorld r({.ads = AdNetworkMode::NoFill});
  // Stopping at the third load gives the sequence load, failure, load, failure, load, so failure i
  // lies between loads i and i + 1.
  ASSERT_TRUE(r.RunUntil([&r] { return AdsTimes(r, "LoadInterstitial").size() == 3; }));
  const auto loads = AdsTimes(r, "LoadInterstitial");
  const auto failures = AdsTimes(r, "OnInterstitialLoadFailed");
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(r.log.Count("info: Log : OnInterstitialFailedEvent ERROR_CODE = 204"), 2);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_GT(failures[i], loads[i]);
    EXPECT_NEAR(loads[i + 1] - failures[i], kRetry, kFrame) << "reload " << i + 1;
  }
  EXPECT_TRUE(r.Ads().isFinishAd) << "nobody was waiting";
}

TEST(AdController, RewardedLoadsKeepBeingRetriedForTheWholeRun) {
  ResultWorld r({.ads = AdNetworkMode::NoFill});
  r.w.Frames(60 * 20, kFrame);
  const auto loads = AdsTimes(r, "LoadRewardedAd");
  const auto failures = AdsTimes(r, "OnRewardedAdLoadFailed");
  ASSERT_GE(failures.size(), 5u);
  EXPECT_EQ(r.log.Count("info: Log : OnRewardedAdFailedEvent ERROR_CODE = 204"),
            static_cast<int>(failures.size()));
  // The last load may still be unanswered when the 20 s run out. As a retry follows its failure,
  // there is at most one load more than failures, which keeps failures[i] in range below.
  ASSERT_GE(loads.size(), failures.size());
  for (std::size_t i = 0; i + 1 < loads.size(); ++i)
    EXPECT_NEAR(loads[i + 1] - failures[i], kRetry, kFrame);
}

TEST(AdController, ALoadThatCompletesWhileAnAdvertIsOnScreenDoesNotEndTheWait) {
  ResultWorld r;
  ASSERT_TRUE(r.RunUntil([&r] { return BothLoaded(r); }, 60));
  r.Ads().ShowRewardedAd();
  EXPECT_FALSE(r.Ads().isFinishAd);
  ASSERT_TRUE(
      r.RunUntil([&r] { return r.log.Contains("info: Log : OnRewardedAdDismissedEvent"); }));
  EXPECT_TRUE(r.log.Contains("info: Log : OnRewardedAdReceivedRewardEvent"));
  // The rewarded reload is on its way; an interstitial goes up meanwhile.
  r.Ads().ShowInterstitial();
  // The first loaded line came from start-up and the second is the reload after the dismissal. It
  // has to arrive within the interstitial's 3 s on screen for this test to mean anything.
  ASSERT_TRUE(r.RunUntil([&r] { return r.log.Count("info: Log : OnRewardedAdLoadedEvent") == 2; }));
  EXPECT_TRUE(r.ads->IsShowingAd());
  EXPECT_FALSE(r.Ads().isFinishAd) << "the interstitial is still on screen";
  ASSERT_TRUE(r.RunUntil([&r] { return r.Ads().isFinishAd; }));
  const int dismissed = r.LogIndex("info: Log : OnInterstitialDismissedEvent");
  ASSERT_GE(dismissed, 0);
  // LogIndex searches only past the dismissal and gives -1 when it finds nothing, so this fails
  // both for a missing line and for one logged only earlier.
  EXPECT_GT(r.LogIndex("info: AD END ", dismissed), dismissed);
}

TEST(AdController, ARewardedAdvertWithoutOneReadyReleasesTheCallerAtOnce) {
  ResultWorld r({.ads = AdNetworkMode::NoFill});
  r.w.Frames(60, kFrame);
  r.Ads().ShowRewardedAd();
  EXPECT_TRUE(r.log.Contains("info: ShowRewardedAd"));
  EXPECT_TRUE(r.log.Contains("info: Ad Reward not ready"));
  EXPECT_TRUE(r.Ads().isFinishAd);
}

TEST(AdController, MuteAndMediationDebuggerPassThrough) {
  ResultWorld r;
  r.Ads().SetMuted(true);
  EXPECT_TRUE(r.ads->IsMuted());
  r.Ads().ShowMediationDebugger();
  EXPECT_TRUE(r.log.Contains("info: ShowMediationDebugger"));
  EXPECT_TRUE(r.log.Contains("info: SimAds mediation debugger"));
  EXPECT_GT(r.LogIndex("info: SimAds mediation debugger"),
            r.LogIndex("info: ShowMediationDebugger"));
}

TEST(AdController, HandlersOfADestroyedControllerDoNothing) {
  ResultWorld r;
  // Destroyed before any frame has run, while the SDK still holds the registered handler; the
  // ready callback then comes for a controller that is gone. No load may follow, since loads start
  // from that callback.
  r.w.E().Destroy(*r.w.E().FindObject("AdController"));
  r.w.Frames(60, kFrame);
  EXPECT_FALSE(r.log.Contains("info: Log : advert SDK initialized"));
  EXPECT_TRUE(AdsTimes(r, "LoadInterstitial").empty());
}

}  // namespace
}  // namespace ts::testing
