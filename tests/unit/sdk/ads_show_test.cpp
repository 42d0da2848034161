// Showing adverts with the timed presenter of headless runs; mute, trace and the debugger.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/unit/sdk/AdsWorld.h"

namespace ts::testing {
namespace {

using Whats = std::vector<std::string>;

// A started SDK with one loaded advert of each format.
void StartLoaded(AdsWorld& w) {
  // Start comes first, then one second of frames, which is long enough for both loads to report.
  // The events arrive in the order of the requests.
  w.Start();
  w.ads->LoadInterstitial(kInterstitialUnit);
  w.ads->LoadRewardedAd(kRewardedUnit);
  w.Seconds(1);
  // A fatal assertion in a helper returns only from the helper, so the calling test would still
  // run on after a failure here.
  ASSERT_EQ(w.Whats(), (Whats{"i.loaded", "r.loaded"}));
  // Drops the two load events, so that the tests can compare the whole event list with what the
  // show alone brings.
  w.callbacks.clear();
}

TEST(AdsShow, InterstitialIsDisplayedThenHiddenAfterAFewSeconds) {
  AdsWorld w;
  StartLoaded(w);
  // The show goes through Call, and calledInsideCall is checked at the end: callbacks have to come
  // from a later frame, not from within the game's own call.
  w.Call([&] { w.ads->ShowInterstitial(kInterstitialUnit); });
  EXPECT_TRUE(w.callbacks.empty());
  EXPECT_TRUE(w.ads->IsShowingAd());
  // Showing consumes the advert at once, before the displayed event has gone out.
  EXPECT_FALSE(w.ads->IsInterstitialReady(kInterstitialUnit)) << "a shown advert is used up";
  w.Frames(1);
  EXPECT_EQ(w.Whats(), Whats{"i.displayed"});
  // One frame and 2.5 s after the show the advert is still up, and 1 s later it is gone. This
  // brackets the closing time without fixing it to a frame.
  w.Seconds(2.5);
  EXPECT_EQ(w.Whats(), Whats{"i.displayed"}) << "closed too early";
  w.Seconds(1);
  EXPECT_EQ(w.Whats(), (Whats{"i.displayed", "i.hidden"}));
  EXPECT_FALSE(w.ads->IsShowingAd());
  EXPECT_FALSE(w.calledInsideCall);
  // Ten idle seconds would be ample for a load to report, so a count that stays at two means that
  // none was begun.
  w.Seconds(10);
  EXPECT_EQ(w.callbacks.size(), 2u) << "the SDK does not reload by itself";
}

TEST(AdsShow, RewardedAdvertWatchedToTheEndGrantsItsRewardBeforeHidden) {
  AdsWorld w;
  StartLoaded(w);
  w.Call([&] { w.ads->ShowRewardedAd(kRewardedUnit); });
  // Four seconds cover the whole showing. The list is compared in order, so a reward that came
  // after hidden would fail, as would a second reward.
  w.Seconds(4);
  EXPECT_EQ(w.Whats(), (Whats{"r.displayed", "r.reward", "r.hidden"}));
  EXPECT_EQ(w.lastReward.label, "coins");
  EXPECT_EQ(w.lastReward.amount, 1);
  EXPECT_FALSE(w.calledInsideCall);
}

// One way for a show to fail: the network mode, the steps taken before the show, and the error
// code expected. The text in what also becomes part of the test name.
struct DisplayFailureCase {
  const char* what;
  AdNetworkMode mode;
  bool load;
  bool start;
  std::int32_t error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const DisplayFailureCase& c, std::ostream* os) {
  *os << c.what;
}

class AdsDisplayFailure : public ::testing::TestWithParam<DisplayFailureCase> {};

TEST_P(AdsDisplayFailure, ShowEndsInOneDisplayFailedInTheNextFrame) {
  const DisplayFailureCase& c = GetParam();
  AdsWorld w(c.mode);
  if (c.start) w.Start();
  if (c.load) {
    w.ads->LoadInterstitial(kInterstitialUnit);
    w.Seconds(1);
    // The load has reported its own result by now. Clearing it leaves the failed display as the
    // only event that the checks below can see.
    w.callbacks.clear();
  }
  w.Call([&] { w.ads->ShowInterstitial(kInterstitialUnit); });
  // The failure is not reported from within the call. The list is still empty here and holds its
  // one event after the next frame.
  EXPECT_TRUE(w.callbacks.empty()) << c.what;
  EXPECT_FALSE(w.ads->IsShowingAd()) << c.what;
  w.Frames(1);
  ASSERT_EQ(w.Whats(), Whats{"i.displayFailed"}) << c.what;
  EXPECT_EQ(w.callbacks[0].error, c.error) << c.what;
  EXPECT_EQ(w.callbacks[0].unit, kInterstitialUnit) << c.what;
  // Nothing is ready afterwards in any of the cases, including those that asked for an advert
  // before the show.
  EXPECT_FALSE(w.ads->IsInterstitialReady(kInterstitialUnit)) << c.what;
  w.Seconds(10);
  EXPECT_EQ(w.callbacks.size(), 1u) << c.what << ": no hidden after a failed display";
}

// A unit that was never loaded and one whose load got no fill give the same code. BeforeTheStart
// is neither started nor loaded, yet expects kNotInitialized, so the check for the start has to
// win over the one for readiness.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsDisplayFailure,
    ::testing::Values(DisplayFailureCase{"NotReady", AdNetworkMode::Fill, false, true,
                                         AdErrorCode::kAdNotReady},
                      DisplayFailureCase{"AfterAFailedLoad", AdNetworkMode::NoFill, true, true,
                                         AdErrorCode::kAdNotReady},
                      DisplayFailureCase{"ModeFail", AdNetworkMode::Fail, true, true,
                                         AdErrorCode::kDisplayFailed},
                      DisplayFailureCase{"BeforeTheStart", AdNetworkMode::Fill, false, false,
                                         AdErrorCode::kNotInitialized}),
    [](const ::testing::TestParamInfo<DisplayFailureCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in this suffix, and each must be
      // unique. A new case therefore needs a what without spaces.
      return std::string(info.param.what);
    });

TEST(AdsShow, ASecondShowWhileAnAdvertIsUpFailsAndLeavesTheFirstAlone) {
  AdsWorld w;
  StartLoaded(w);
  // No frame runs between the two shows. The first counts as showing from the moment of its call,
  // although its displayed event is still to come.
  w.ads->ShowInterstitial(kInterstitialUnit);
  w.ads->ShowRewardedAd(kRewardedUnit);
  w.Frames(1);
  ASSERT_EQ(w.Whats(), (Whats{"i.displayed", "r.displayFailed"}));
  EXPECT_EQ(w.callbacks[1].error, AdErrorCode::kAlreadyShowing);
  EXPECT_TRUE(w.ads->IsRewardedAdReady(kRewardedUnit)) << "the refused advert is kept";
  // Long enough for the first advert to close normally. The refused one adds no further event.
  w.Seconds(4);
  EXPECT_EQ(w.Whats(), (Whats{"i.displayed", "r.displayFailed", "i.hidden"}));
}

TEST(AdsShow, ReloadFromTheHiddenHandlerMakesTheNextAdvertReady) {
  AdsWorld w;
  StartLoaded(w);
  InterstitialHandlers h;
  int loaded = 0;
  // The load is requested while the hidden callback is still running, so the SDK has to accept
  // calls from inside its own handlers.
  h.onHidden = [&](const std::string& unit) { w.ads->LoadInterstitial(unit); };
  h.onLoaded = [&](const std::string&) { ++loaded; };
  w.ads->RegisterInterstitialHandlers(h);
  w.ads->ShowInterstitial(kInterstitialUnit);
  // The new load takes time of its own: at 3.2 s nothing is ready yet, and one second later the
  // load has arrived, exactly once.
  w.Seconds(3.2);
  EXPECT_FALSE(w.ads->IsInterstitialReady(kInterstitialUnit));
  w.Seconds(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(w.ads->IsInterstitialReady(kInterstitialUnit));
}

TEST(AdsShow, PresenterSwapTakesTheAdvertDownAsHidden) {
  AdsWorld w;
  StartLoaded(w);
  w.ads->ShowRewardedAd(kRewardedUnit);
  w.Frames(1);
  // Taking the presenter away ends the showing early. The game still gets its hidden event by the
  // next frame, so code that waits for the advert to close can go on.
  w.ads->SetPresenter(nullptr);
  w.Frames(1);
  EXPECT_EQ(w.Whats(), (Whats{"r.displayed", "r.hidden"})) << "not watched: no reward";
  EXPECT_FALSE(w.ads->IsShowingAd());
}

TEST(AdsShow, ShutdownWithAnAdvertUpDeliversNothingMore) {
  AdsWorld w;
  StartLoaded(w);
  w.ads->ShowInterstitial(kInterstitialUnit);
  // No frame has run since the show, so even the displayed event is outstanding. Shutdown drops it
  // instead of delivering it on the way out.
  w.world.E().Shutdown();
  EXPECT_TRUE(w.callbacks.empty());
  EXPECT_FALSE(w.ads->IsShowingAd());
}

TEST(AdsMute, MuteIsAFlagThatIsTraced) {
  AdsWorld w;
  EXPECT_FALSE(w.ads->IsMuted());
  // The SDK is never started in this test: the flag can be set and read without that.
  w.ads->SetMuted(true);
  EXPECT_TRUE(w.ads->IsMuted());
  w.ads->SetMuted(false);
  EXPECT_FALSE(w.ads->IsMuted());
  std::vector<nlohmann::json> mutes;
  for (auto& t : w.AdsTrace())
    if (t["call"] == "SetMuted") mutes.push_back(t["value"]);
  // Trace lines keep the order of the calls, so switching on and then off reads true, false.
  EXPECT_EQ(mutes, (std::vector<nlohmann::json>{true, false}));
}

TEST(AdsTrace, EveryCallIsTracedWithItsUnitAndTheKeyNever) {
  // Captures from before the world exists, so that lines logged during set-up are searched for the
  // key as well.
  LogCapture log;
  AdsWorld w;
  w.ads->RegisterSdkInitializedHandler([](const SdkConfiguration&) {});
  w.ads->SetSdkKey(kTestSdkKey);
  w.ads->InitializeSdk();
  w.ads->SetHasUserConsent(true);
  w.ads->SetIsAgeRestrictedUser(true);
  w.ads->SetDoNotSell(false);
  w.ads->LoadInterstitial(kInterstitialUnit);
  w.Seconds(1);
  (void)w.ads->IsInterstitialReady(kInterstitialUnit);
  w.ads->ShowInterstitial(kInterstitialUnit);
  w.Seconds(4);
  w.ads->ShowMediationDebugger();

  std::vector<std::string> calls;
  for (auto& t : w.AdsTrace()) {
    ASSERT_TRUE(t.contains("call") && t.contains("unit")) << t.dump();
    // Call and unit are joined by a space. A call that concerns no unit has an empty one, which is
    // why those expected entries end in a space.
    calls.push_back(t["call"].get<std::string>() + " " + t["unit"].get<std::string>());
  }
  const std::string u = kInterstitialUnit;
  // The two handler registrations at the top come from setting up AdsWorld. The load stands before
  // OnSdkInitialized because it is requested before the start has completed, and it is still
  // served afterwards. Callbacks are traced in the same list as calls, under names beginning with
  // On.
  const std::vector<std::string> expected = {"RegisterInterstitialHandlers ",
                                             "RegisterRewardedHandlers ",
                                             "RegisterSdkInitializedHandler ",
                                             "SetSdkKey ",
                                             "InitializeSdk ",
                                             "SetHasUserConsent ",
                                             "SetIsAgeRestrictedUser ",
                                             "SetDoNotSell ",
                                             "LoadInterstitial " + u,
                                             "OnSdkInitialized ",
                                             "OnInterstitialLoaded " + u,
                                             "IsInterstitialReady " + u,
                                             "ShowInterstitial " + u,
                                             "OnInterstitialDisplayed " + u,
                                             "OnInterstitialHidden " + u,
                                             "ShowMediationDebugger "};
  EXPECT_EQ(calls, expected);
  // Searches every trace line, not just those of the adverts, and then the log.
  for (auto& t : w.trace) EXPECT_EQ(t.dump().find(kTestSdkKey), std::string::npos) << t.dump();
  for (auto& line : log.Lines()) EXPECT_EQ(line.find(kTestSdkKey), std::string::npos) << line;
  EXPECT_TRUE(log.Contains("info: SimAds: SDK started; simulated network: fill"));
}

TEST(AdsMediationDebugger, ListsTheNetworksFlagsAndUnits) {
  LogCapture log;
  AdsWorld w(AdNetworkMode::NoFill);
  w.Start();
  w.ads->SetHasUserConsent(true);
  w.ads->SetIsAgeRestrictedUser(true);
  w.ads->SetDoNotSell(false);
  w.ads->LoadInterstitial(kInterstitialUnit);
  // This load gets a full second and fails after 0.5 s. The rewarded load below is requested right
  // before the dump, so its unit is listed as loading, with no result yet.
  w.Seconds(1);
  w.ads->LoadRewardedAd(kRewardedUnit);
  w.ads->ShowMediationDebugger();
  // The single failed load counts as one no fill on each of the three networks, but as one load
  // failure on its unit.
  const std::vector<std::string> expected = {
      "info: SimAds mediation debugger",
      "info:   sdk: started; key set; muted no",
      "info:   privacy: user consent yes; age-restricted user yes; do not sell no",
      "info:   network mode: nofill (every load fails with 204 after 0.5 s)",
      "info:   network SimNetwork A: adapter ready; fills 0; no fills 1; displays 0; display "
      "failures 0",
      "info:   network SimNetwork B: adapter ready; fills 0; no fills 1; displays 0; display "
      "failures 0",
      "info:   network SimNetwork C: adapter ready; fills 0; no fills 1; displays 0; display "
      "failures 0",
      "info:   unit \"0123456789abcdef\" (interstitial): idle; loads 1; fills 0; load failures 1; "
      "shows 0; "
      "display failures 0",
      "info:   unit \"ENTER_REWARD_AD_UNIT_ID_HERE\" (rewarded): loading; loads 1; fills 0; load "
      "failures 0; "
      "shows 0; display failures 0"};
  std::vector<std::string> dump;
  // Picks the heading and the indented lines below it. The three spaces after the colon keep out
  // ordinary info lines, such as the one about the start.
  for (auto& line : log.Lines())
    if (line.find("SimAds mediation") != std::string::npos || line.rfind("info:   ", 0) == 0)
      dump.push_back(line);
  EXPECT_EQ(dump, expected);
}

}  // namespace
}  // namespace ts::testing
