#pragma once
// SimAds: the advert mediation SDK the game talks to, over a local simulated network.
//
// Added by the host as an engine module; game components reach it with
// GetEngine().Module<SimAds>(). Every call is traced as {"event": "ads", "call", "unit"}; the
// SDK key is kept in memory only and never written to the log or the trace.
//
// Callbacks are queued and delivered on the main thread in this module's BeginFrame slot, at
// the start of a later frame than the call that caused them, never inside an SDK call. Loads
// answer after a fixed span of game time (SimAdsSettings::loadSeconds), so a headless run with
// a fixed frame time repeats exactly.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "sdk/ads/AdPresenter.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/SimulatedWaterfall.h"

namespace ts {

class Engine;

struct SimAdsSettings {
  AdNetworkMode mode = AdNetworkMode::Fill;
  double loadSeconds = 0.5;  // game time from a load request to its answer
  AdReward reward;           // what a rewarded advert watched to the end grants
  std::string countryCode = "ZZ";
};

class SimAds : public EngineModule {
 public:
  ModuleOrder Order() const override { return ModuleOrder::Services; }
  // A null presenter means the timed presenter of headless runs.
  explicit SimAds(Engine& engine, SimAdsSettings settings = {},
                  std::unique_ptr<AdPresenter> presenter = nullptr);
  ~SimAds() override;

  // ---- Start-up ----
  // Called (once per InitializeSdk) when the SDK has started.
  void RegisterSdkInitializedHandler(SdkInitializedHandler handler);
  // Takes effect for the InitializeSdk that follows.
  void SetSdkKey(std::string sdkKey);
  // Starts the SDK with the key set; without a key it does not start. Loads may be asked for
  // right away; the ready handler runs in the next frame.
  void InitializeSdk();
  // The SDK's status call; the game waits for the handler above instead.
  bool IsInitialized() const { return initialized_; }

  // ---- Privacy flags (kept and shown by the mediation debugger) ----
  void SetHasUserConsent(bool consent);
  void SetIsAgeRestrictedUser(bool ageRestricted);
  void SetDoNotSell(bool doNotSell);

  // ---- Interstitial adverts ----
  // Handlers are looked up when a callback is delivered; a new registration replaces the old.
  void RegisterInterstitialHandlers(InterstitialHandlers handlers);
  void LoadInterstitial(const std::string& adUnitId);
  bool IsInterstitialReady(const std::string& adUnitId);
  void ShowInterstitial(const std::string& adUnitId);

  // ---- Rewarded adverts ----
  void RegisterRewardedHandlers(RewardedHandlers handlers);
  void LoadRewardedAd(const std::string& adUnitId);
  bool IsRewardedAdReady(const std::string& adUnitId);
  void ShowRewardedAd(const std::string& adUnitId);

  // ---- Sound and diagnostics ----
  // Mutes the adverts' own sound.
  void SetMuted(bool muted);
  bool IsMuted() const { return muted_; }
  // Writes the simulated networks, the privacy flags and every ad unit's state to the log.
  void ShowMediationDebugger();
  std::vector<std::string> MediationDebuggerLines() const;

  // ---- For hosts and tests ----
  // An advert is on screen (it takes every touch; the game may ignore raw touches meanwhile).
  bool IsShowingAd() const { return showing_.has_value(); }
  // Loads asked for from now on answer by this mode.
  void SetNetworkMode(AdNetworkMode mode) { settings_.mode = mode; }
  AdNetworkMode NetworkMode() const { return settings_.mode; }
  // Replaces the presenter; an advert on screen is taken down and reported hidden.
  void SetPresenter(std::unique_ptr<AdPresenter> presenter);
  AdPresenter& Presenter() { return *presenter_; }

  // ---- Engine slots ----
  // Answers the loads that are due, lets the presenter close an advert, then delivers the
  // callbacks queued until now.
  void BeginFrame(Engine& engine) override;
  void Shutdown(Engine& engine) override;

 private:
  enum class Callback {
    SdkInitialized,
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Hidden,
    Clicked,
    RewardReceived
  };
  struct Delivery {
    Callback callback = Callback::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::int32_t errorCode = 0;
    LoadOutcome outcome;  // for Loaded
  };
  struct PendingLoad {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double due = 0.0;
    std::uint64_t order = 0;
    LoadOutcome outcome;
  };
  struct UnitState {
    int loading = 0;  // loads asked for and not yet answered
    bool ready = false;
    LoadOutcome readyAd;
    int loads = 0, fills = 0, loadFailures = 0, shows = 0, displayFailures = 0;
  };
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::uint64_t serial = 0;
  };

  void Load(const char* call, AdFormat format, const std::string& adUnitId);
  bool IsReady(const char* call, AdFormat format, const std::string& adUnitId);
  void Show(const char* call, AdFormat format, const std::string& adUnitId);
  void OnPresentationClosed(std::uint64_t serial, bool watchedToEnd);
  void OnPresentationClicked(std::uint64_t serial);

  void Queue(Callback callback, AdFormat format, const std::string& adUnitId,
             std::int32_t errorCode = 0);
  void Deliver(const Delivery& d);
  const AdHandlers& HandlersOf(AdFormat format) const;
  std::map<std::string, UnitState>& UnitsOf(AdFormat format);
  const std::map<std::string, UnitState>& UnitsOf(AdFormat format) const;

  void TraceCall(const std::string& call, const std::string& adUnitId);  // no extra fields
  void TraceCall(const std::string& call, const std::string& adUnitId, nlohmann::json extra);
  static std::string CallbackName(Callback callback, AdFormat format);

  Engine& engine_;
  SimAdsSettings settings_;
  std::unique_ptr<AdPresenter> presenter_;
  SimulatedWaterfall waterfall_;

  std::string sdkKey_;  // never logged or traced
  bool initialized_ = false;
  bool shutDown_ = false;
  bool hasUserConsent_ = false;
  bool ageRestrictedUser_ = false;
  bool doNotSell_ = false;
  bool muted_ = false;

  SdkInitializedHandler sdkInitialized_;
  InterstitialHandlers interstitialHandlers_;
  RewardedHandlers rewardedHandlers_;

  std::map<std::string, UnitState> interstitialUnits_;
  std::map<std::string, UnitState> rewardedUnits_;
  std::vector<PendingLoad> pendingLoads_;
  std::uint64_t nextLoadOrder_ = 0;
  std::vector<Delivery> queue_;
  std::optional<Showing> showing_;
  std::uint64_t nextShowSerial_ = 1;
};

}  // namespace ts
