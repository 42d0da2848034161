#pragma once
// A test engine with the advert SDK: records every callback with its frame, every trace line,
// and whether a callback ever ran inside an SDK call made by the test.
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/ads/SimAds.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {

inline const std::string kTestSdkKey =
    "TestKey-0123456789abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789xyz";
inline const std::string kInterstitialUnit = "0123456789abcdef";
inline const std::string kRewardedUnit = "ENTER_REWARD_AD_UNIT_ID_HERE";

struct AdCallback {
  std::string
      what;  // "loaded", "loadFailed", "displayed", "displayFailed", "hidden", "clicked", "reward"
  std::string unit;
  std::int32_t error = 0;
  std::uint64_t frame = 0;
};

class AdsWorld {
 public:
  using PresenterFactory = std::function<std::unique_ptr<AdPresenter>(Engine&)>;

  explicit AdsWorld(AdNetworkMode mode = AdNetworkMode::Fill,
                    const std::function<void(ComponentRegistry&)>& types = {},
                    const PresenterFactory& presenter = {})
      : world(types) {
    world.E().GetTrace().SetListener([this](const nlohmann::json& line) { trace.push_back(line); });
    SimAdsSettings settings;
    settings.mode = mode;
    ads = &world.E().AddModule(
        std::make_unique<SimAds>(world.E(), settings, presenter ? presenter(world.E()) : nullptr));
    ads->RegisterInterstitialHandlers(Handlers<InterstitialHandlers>("i."));
    auto rewarded = Handlers<RewardedHandlers>("r.");
    rewarded.onRewardReceived = [this](const std::string& unit, const AdReward& reward) {
      Record("r.reward", unit, reward.amount);
      lastReward = reward;
    };
    ads->RegisterRewardedHandlers(rewarded);
  }
  // Shuts down while the recorders below are still alive (the quit is traced).
  ~AdsWorld() {
    world.E().Shutdown();
    world.E().GetTrace().SetListener({});
  }
  AdsWorld(const AdsWorld&) = delete;
  AdsWorld& operator=(const AdsWorld&) = delete;

  // An SDK call made by the test: no callback may run inside it.
  template <class F>
  auto Call(F&& f) {
    insideCall = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{insideCall};
    return f();
  }
  // Sets the key, starts the SDK and runs the frame that reports it ready.
  void Start() {
    Call([&] {
      ads->SetSdkKey(kTestSdkKey);
      ads->InitializeSdk();
    });
    world.Frames(1);
  }
  void Seconds(double seconds) { world.Frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6))); }
  void Frames(int n) { world.Frames(n); }

  std::vector<std::string> Whats() const {
    std::vector<std::string> out;
    for (auto& c : callbacks) out.push_back(c.what);
    return out;
  }
  std::vector<nlohmann::json> AdsTrace() const {
    std::vector<nlohmann::json> out;
    for (auto& t : trace)
      if (t["event"] == "ads") out.push_back(t);
    return out;
  }

  TestWorld world;
  SimAds* ads = nullptr;
  std::vector<AdCallback> callbacks;
  std::vector<nlohmann::json> trace;
  bool insideCall = false;
  bool calledInsideCall = false;
  AdReward lastReward{"", 0};

 private:
  void Record(const std::string& what, const std::string& unit, std::int32_t error = 0) {
    if (insideCall) calledInsideCall = true;
    callbacks.push_back({what, unit, error, world.E().FrameCount()});
  }
  template <class H>
  H Handlers(const std::string& prefix) {
    H h;
    h.onLoaded = [this, prefix](const std::string& u) { Record(prefix + "loaded", u); };
    h.onLoadFailed = [this, prefix](const std::string& u, std::int32_t e) {
      Record(prefix + "loadFailed", u, e);
    };
    h.onDisplayed = [this, prefix](const std::string& u) { Record(prefix + "displayed", u); };
    h.onDisplayFailed = [this, prefix](const std::string& u, std::int32_t e) {
      Record(prefix + "displayFailed", u, e);
    };
    h.onHidden = [this, prefix](const std::string& u) { Record(prefix + "hidden", u); };
    h.onClicked = [this, prefix](const std::string& u) { Record(prefix + "clicked", u); };
    return h;
  }
};

}  // namespace ts::testing
