// Start-up and loads of the advert SDK over the simulated network, by network mode.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/unit/sdk/AdsWorld.h"

namespace ts::testing {
namespace {

using Whats = std::vector<std::string>;

// Calls the SDK directly instead of through Start(), which runs a frame of its own and would hide
// whether the handler ran inside the start call or in the frame after it.
TEST(AdsStartUp, ReadyHandlerRunsInTheNextFrameOncePerStart) {
  AdsWorld w;
  int ready = 0;
  std::uint64_t readyFrame = 0;
  w.ads->RegisterSdkInitializedHandler([&](const SdkConfiguration&) {
    ++ready;
    readyFrame = w.world.E().FrameCount();
  });
  w.ads->SetSdkKey(kTestSdkKey);
  w.ads->InitializeSdk();
  EXPECT_EQ(ready, 0) << "reported inside the start call";
  EXPECT_TRUE(w.ads->IsInitialized());
  w.Frames(1);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(readyFrame, 1u);
  // Five seconds are 300 frames, so a report repeated by later frames would raise the count here.
  w.Seconds(5);
  EXPECT_EQ(ready, 1);
  // A second start (a new controller) is reported once more.
  w.ads->InitializeSdk();
  w.Frames(1);
  EXPECT_EQ(ready, 2);
}

TEST(AdsStartUp, WithoutAKeyTheSdkDoesNotStartAndLoadsFail) {
  // Declared before the world, so it exists while the world is built and is destroyed after the
  // world has shut down.
  LogCapture log;
  AdsWorld w;
  int ready = 0;
  w.ads->RegisterSdkInitializedHandler([&](const SdkConfiguration&) { ++ready; });
  w.ads->InitializeSdk();
  // Wrapped in Call so that a failure reported before the load returns sets calledInsideCall,
  // which the last check reads.
  w.Call([&] { w.ads->LoadInterstitial(kInterstitialUnit); });
  w.Seconds(2);
  EXPECT_EQ(ready, 0);
  EXPECT_FALSE(w.ads->IsInitialized());
  EXPECT_TRUE(log.Contains("warning: SimAds: no SDK key set; the SDK does not start"));
  // An assertion that stops the test, because the next line indexes the first callback.
  ASSERT_EQ(w.Whats(), Whats{"i.loadFailed"});
  EXPECT_EQ(w.callbacks[0].error, AdErrorCode::kNotInitialized);
  EXPECT_FALSE(w.calledInsideCall);
}

TEST(AdsNetworkModes, ParseTheCommandLineNames) {
  struct Case {
    const char* name;
    bool ok;
    AdNetworkMode mode;
  };
  // Names match by exact case: "fill" is accepted and "Fill" is not. In the refused rows the mode
  // is a filler and is not compared.
  const Case cases[] = {
      {"fill", true, AdNetworkMode::Fill},     {"nofill", true, AdNetworkMode::NoFill},
      {"fail", true, AdNetworkMode::Fail},     {"Fill", false, AdNetworkMode::Fill},
      {"no-fill", false, AdNetworkMode::Fill}, {"", false, AdNetworkMode::Fill}};
  for (const Case& c : cases) {
    AdNetworkMode mode = AdNetworkMode::Fill;
    EXPECT_EQ(ParseAdNetworkMode(c.name, mode), c.ok) << c.name;
    // An accepted name must also come back unchanged from AdNetworkModeName, so the two functions
    // are checked against each other.
    if (c.ok) {
      EXPECT_EQ(mode, c.mode) << c.name;
      EXPECT_STREQ(AdNetworkModeName(mode), c.name);
    }
  }
}

// One row of the load table. An error of 0 stands for a successful load, and the test also derives
// from it whether the advert must be ready afterwards.
struct LoadCase {
  AdNetworkMode mode;
  AdFormat format;
  const char* expected;  // the one callback of the load
  std::int32_t error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoadCase. Without it a failure would print the row as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << AdNetworkModeName(c.mode) << " " << AdFormatName(c.format);
}

class AdsLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(AdsLoad, EachLoadEndsInExactlyOneCallbackAfterTheDelay) {
  const LoadCase& c = GetParam();
  AdsWorld w(c.mode);
  w.Start();
  const std::string unit = c.format == AdFormat::Interstitial ? kInterstitialUnit : kRewardedUnit;
  w.Call([&] {
    if (c.format == AdFormat::Interstitial) {
      w.ads->LoadInterstitial(unit);
    } else {
      w.ads->LoadRewardedAd(unit);
    }
  });
  // 0.4 s is 24 frames and the 0.2 s below adds 12, so the answer must come after frame 24 and no
  // later than frame 36, counted from the load.
  w.Seconds(0.4);
  EXPECT_TRUE(w.callbacks.empty()) << "answered before the simulated delay";
  w.Seconds(0.2);
  ASSERT_EQ(w.Whats(), Whats{c.expected});
  EXPECT_EQ(w.callbacks[0].unit, unit);
  EXPECT_EQ(w.callbacks[0].error, c.error);
  // Nothing more follows, however long the game runs: retrying is the game's business.
  w.Seconds(30);
  EXPECT_EQ(w.callbacks.size(), 1u);
  EXPECT_FALSE(w.calledInsideCall);
  const bool ready = w.Call([&] {
    return c.format == AdFormat::Interstitial ? w.ads->IsInterstitialReady(unit)
                                              : w.ads->IsRewardedAdReady(unit);
  });
  // Readiness must agree with the callback: a loaded advert is ready, and a failed load leaves
  // nothing to show.
  EXPECT_EQ(ready, c.error == 0);
}

// The Fail rows expect a successful load with error 0: of the three modes, NoFill is the one that
// makes a load fail.
INSTANTIATE_TEST_SUITE_P(
    ModesAndFormats, AdsLoad,
    ::testing::Values(LoadCase{AdNetworkMode::Fill, AdFormat::Interstitial, "i.loaded", 0},
                      LoadCase{AdNetworkMode::Fill, AdFormat::Rewarded, "r.loaded", 0},
                      LoadCase{AdNetworkMode::NoFill, AdFormat::Interstitial, "i.loadFailed",
                               AdErrorCode::kNoFill},
                      LoadCase{AdNetworkMode::NoFill, AdFormat::Rewarded, "r.loadFailed",
                               AdErrorCode::kNoFill},
                      LoadCase{AdNetworkMode::Fail, AdFormat::Interstitial, "i.loaded", 0},
                      LoadCase{AdNetworkMode::Fail, AdFormat::Rewarded, "r.loaded", 0}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
      // GoogleTest requires unique names made of letters, digits and underscores, so mode and
      // format are joined by an underscore.
      return std::string(AdNetworkModeName(info.param.mode)) + "_" +
             AdFormatName(info.param.format);
    });

// A refused load skips the simulated delay but not the frame boundary: no callback during the
// call, one after a single frame.
TEST(AdsLoads, RefusedLoadsStillEndInOneCallbackInTheNextFrame) {
  struct Case {
    const char* what;
    bool start;
    std::string unit;
    std::int32_t error;
  };
  const Case cases[] = {
      {"before the start", false, kInterstitialUnit, AdErrorCode::kNotInitialized},
      {"empty unit", true, "", AdErrorCode::kInvalidAdUnit}};
  for (const Case& c : cases) {
    AdsWorld w;
    if (c.start) w.Start();
    w.Call([&] { w.ads->LoadInterstitial(c.unit); });
    EXPECT_TRUE(w.callbacks.empty()) << c.what;
    w.Frames(1);
    ASSERT_EQ(w.Whats(), Whats{"i.loadFailed"}) << c.what;
    EXPECT_EQ(w.callbacks[0].error, c.error) << c.what;
    // Far longer than the simulated delay, so a second answer on the normal load path would be
    // seen.
    w.Seconds(5);
    EXPECT_EQ(w.callbacks.size(), 1u) << c.what;
  }
}

TEST(AdsLoads, TwoUnitsLoadSideBySideEachWithItsOwnCallback) {
  AdsWorld w;
  w.Start();
  w.ads->LoadInterstitial(kInterstitialUnit);
  w.ads->LoadRewardedAd(kRewardedUnit);
  w.Seconds(1);
  // Both loads are asked for before a frame runs and wait equally long, so they are answered in
  // the same frame, in the order of the calls.
  EXPECT_EQ(w.Whats(), (Whats{"i.loaded", "r.loaded"}));
  EXPECT_EQ(w.callbacks[0].frame, w.callbacks[1].frame);
}

TEST(AdsLoads, AGameRetryFromTheFailureHandlerGetsItsOwnAnswerLater) {
  AdsWorld w(AdNetworkMode::NoFill);
  w.Start();
  // The game's own retry: ask again from inside the failure handler.
  auto handlers = InterstitialHandlers{};
  std::vector<std::uint64_t> failures;
  int loaded = 0;
  handlers.onLoadFailed = [&](const std::string& unit, std::int32_t) {
    failures.push_back(w.world.E().FrameCount());
    // The first failure retries without fill and fails again. The second switches the mode before
    // asking, so the third load succeeds and the chain ends with two failures and one load.
    // Without the switch the handler would keep retrying for the whole run.
    if (failures.size() == 2) w.ads->SetNetworkMode(AdNetworkMode::Fill);
    w.ads->LoadInterstitial(unit);
  };
  handlers.onLoaded = [&](const std::string&) { ++loaded; };
  w.ads->RegisterInterstitialHandlers(handlers);
  w.ads->LoadInterstitial(kInterstitialUnit);
  w.Seconds(5);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_GT(failures[1], failures[0])
      << "a load asked for in a handler is answered in a later frame";
  EXPECT_EQ(loaded, 1);
}

TEST(AdsLoads, ARunRepeatsExactly) {
  // Each run builds its own world and returns its advert trace as whole JSON lines, so a
  // difference in any traced field or in their order fails the comparison.
  auto run = [] {
    AdsWorld w;
    w.Start();
    w.ads->LoadInterstitial(kInterstitialUnit);
    w.Seconds(1);
    w.ads->ShowInterstitial(kInterstitialUnit);
    w.ads->LoadRewardedAd(kRewardedUnit);
    w.Seconds(4);
    w.ads->ShowRewardedAd(kRewardedUnit);
    w.Seconds(4);
    return w.AdsTrace();
  };
  const auto first = run();
  EXPECT_EQ(first, run());
  // Keeps two empty or nearly empty traces from passing as equal.
  EXPECT_GT(first.size(), 10u);
}

}  // namespace
}  // namespace ts::testing
