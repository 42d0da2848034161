#pragma once
// The game's side of the advert SDK: starts it with the build's key and the privacy flags, keeps
// one interstitial and one rewarded advert loaded (a new load after every close, failed display
// or failed load), and publishes isFinishAd, which a caller polls while it waits for an advert
// to be over.
//
// isFinishAd is true while nobody needs to wait. Showing a ready advert lowers it; it rises again
// when an advert has finished loading after the shown one closed, or, when the network keeps
// failing, RELOAD_WAIT_LIMIT seconds after the close, so a waiting screen always goes on.
#include <cstdint>
#include <string>

#include "game/core/MonoSingleton.h"

namespace ts {
class SimAds;
struct AdReward;
}  // namespace ts

namespace ts::game {

class AdController : public MonoSingleton<AdController> {
 public:
  // Ad unit identifiers: settings of the build (TS_AD_INTERSTITIAL_UNIT, TS_AD_REWARDED_UNIT).
  // Handed to the SDK only, never written to the log.
  static const char* const InterstitialAdUnitId;
  static const char* const RewardedAdUnitId;

  // A failed load is tried again this many seconds later, for as long as it keeps failing.
  static constexpr float RELOAD_DELAY = 3.0f;
  // The longest wait for the next advert after a shown one has closed. Covers the first reload
  // and one retry; past it the caller goes on without a fresh advert (the retries go on).
  static constexpr float RELOAD_WAIT_LIMIT = 8.0f;

  // True when no advert is being waited for. Written only by this class.
  bool isFinishAd = true;

  // Starts the SDK. Its own creation step: it does not register itself as the singleton.
  void OnCreate() override;
  // Ends a reload wait that has run past RELOAD_WAIT_LIMIT.
  void OnFrame() override;

  // Shows the interstitial when one is ready; otherwise isFinishAd is true on return.
  void ShowInterstitial();
  // Loads the advert overlay's assets and has its pictures drawn ahead (RenderSystem), so the
  // frame that shows an interstitial makes none. Once is enough; later calls cost nothing.
  void PrepareInterstitial();
  void ShowRewardedAd();
  void SetMuted(bool setting);
  void ShowMediationDebugger();

  static void Describe(TypeBuilder<AdController>& t);

 private:
  SimAds* Sdk() const;
  void OnSdkInitialized();

  void InitializeInterstitialAds();
  void LoadInterstitial();
  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, std::int32_t errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, std::int32_t errorCode);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);

  void InitializeRewardedAds();
  void LoadRewardedAd();
  void OnRewardedAdLoadedEvent(const std::string& adUnitId);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, std::int32_t errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, std::int32_t errorCode);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
  void OnRewardedAdClickedEvent(const std::string& adUnitId);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward);

  // A ready advert goes on screen: the wait lasts until the next load after its close.
  void BeginAdvertWait();
  // The advert on screen has closed or could not be shown: the reload wait starts now.
  void AdvertGone();
  // An advert has finished loading: a wait for it is over, unless an advert is still on screen.
  void AdvertLoaded();

  bool advertOnScreen = false;    // shown and not yet closed
  double reloadWaitSince = -1.0;  // game time of the close being waited past; < 0: none
};

}  // namespace ts::game
