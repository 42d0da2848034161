/*
 * Turns the advert SDK's callbacks into one flag, isFinishAd, that a waiting caller can poll.
 * OnCreate registers the start-up handler and starts the SDK; that handler registers the
 * interstitial and rewarded handlers and requests the first load of each. A show goes through
 * BeginAdvertWait, a close or failed display through AdvertGone, and a finished load through
 * AdvertLoaded, while OnFrame ends a wait that lasts too long. Both kinds of advert share the same
 * three wait fields, so an event of one kind can end a wait begun by the other.
 */
#include "game/services/AdController.h"

#include <functional>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/SimAds.h"

namespace ts::game {
namespace {

// The key stays in this file and in the SDK's memory: it is never logged, traced or stored.
constexpr const char* kSdkKey = TS_AD_SDK_KEY;

// The SDK keeps its handlers after this component has gone (a later registration replaces
// them), so each handler holds a reference that reads as none once the controller is destroyed.
template <class... Args>
std::function<void(Args...)> Guarded(Ref<AdController> self,
                                     void (AdController::*handler)(Args...)) {
  // Both captures are copies, so the returned function does not depend on anything local to this
  // call. The reference is resolved anew at each callback.
  return [self, handler](Args... args) {
    if (AdController* controller = self.Get()) (controller->*handler)(args...);
  };
}

std::string Code(std::int32_t errorCode) {
  return std::to_string(errorCode);
}

}  // namespace

const char* const AdController::InterstitialAdUnitId = TS_AD_INTERSTITIAL_UNIT;
const char* const AdController::RewardedAdUnitId = TS_AD_REWARDED_UNIT;

void AdController::Describe(TypeBuilder<AdController>& t) {
  t.State("isFinishAd", &AdController::isFinishAd)
      .State("advertOnScreen", &AdController::advertOnScreen)
      .Operation("ShowInterstitial", &AdController::ShowInterstitial)
      .Operation("ShowRewardedAd", &AdController::ShowRewardedAd)
      .Operation("ShowMediationDebugger", &AdController::ShowMediationDebugger)
      // The retries after a failed load run as delayed calls, which the engine makes by name.
      .Operation("LoadInterstitial", &AdController::LoadInterstitial)
      .Operation("LoadRewardedAd", &AdController::LoadRewardedAd);
}

// Looked up on each use and null in a run without the module, which callers outside the SDK's own
// callbacks have to check.
SimAds* AdController::Sdk() const {
  return GetEngine().Module<SimAds>();
}

void AdController::OnCreate() {
  // Deliberately not MonoSingleton::OnCreate: callers find this controller through instance().
  SimAds* sdk = Sdk();
  // isFinishAd keeps its initial true here, and both show operations later take their not-ready
  // branch, so nobody is left waiting.
  if (!sdk) {
    Log::Warning("AdController: no advert SDK in this run; no advert will be shown");
    return;
  }
  const Ref<AdController> self(this);
  // Registered before InitializeSdk, so that a start-up completing inside that call still finds
  // its handler. The first loads depend on this callback.
  sdk->RegisterSdkInitializedHandler([self](const SdkConfiguration&) {
    if (AdController* controller = self.Get()) controller->OnSdkInitialized();
  });
  sdk->SetSdkKey(kSdkKey);
  sdk->InitializeSdk();
  sdk->SetHasUserConsent(true);
  sdk->SetIsAgeRestrictedUser(true);
  sdk->SetDoNotSell(false);
}

void AdController::OnSdkInitialized() {
  Log::Info("Log : advert SDK initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

void AdController::OnFrame() {
  // A negative reloadWaitSince means no countdown is running. That is the case while an advert is
  // on screen, so the time a player spends watching does not count towards the limit.
  if (isFinishAd || reloadWaitSince < 0.0) return;
  // The small tolerance absorbs rounding in the subtraction. For a close at 100.0 the wait ends on
  // the first frame at 108.0 or later, not one frame further on because the difference came out a
  // hair below 8.
  if (GetEngine().Time() - reloadWaitSince + 1e-9 < RELOAD_WAIT_LIMIT) return;
  Log::Info("Log : no advert loaded within " + std::to_string(static_cast<int>(RELOAD_WAIT_LIMIT)) +
            " s of the last one; going on without one");
  reloadWaitSince = -1.0;
  isFinishAd = true;
}

// ---------------------------------------------------------------- the wait for an advert

void AdController::BeginAdvertWait() {
  isFinishAd = false;
  advertOnScreen = true;
  reloadWaitSince = -1.0;
}

void AdController::AdvertGone() {
  advertOnScreen = false;
  // isFinishAd may already be true, when another show request found nothing ready while this
  // advert was open. Nobody is waiting then, so no countdown starts.
  if (!isFinishAd) reloadWaitSince = GetEngine().Time();
}

// Serves both kinds: after an interstitial closes, a rewarded advert that finishes loading ends
// the wait just as well.
void AdController::AdvertLoaded() {
  // A load that completes while an advert is still on screen does not end the wait for it.
  if (advertOnScreen) return;
  reloadWaitSince = -1.0;
  isFinishAd = true;
}

// ---------------------------------------------------------------- interstitial adverts

void AdController::InitializeInterstitialAds() {
  // Needs the SDK module to be present; it is reached only from OnSdkInitialized. The handlers go
  // in before the first load so that its result cannot be missed.
  const Ref<AdController> self(this);
  InterstitialHandlers handlers;
  handlers.onLoaded = Guarded(self, &AdController::OnInterstitialLoadedEvent);
  handlers.onLoadFailed = Guarded(self, &AdController::OnInterstitialFailedEvent);
  handlers.onDisplayFailed = Guarded(self, &AdController::InterstitialFailedToDisplayEvent);
  handlers.onHidden = Guarded(self, &AdController::OnInterstitialDismissedEvent);
  Sdk()->RegisterInterstitialHandlers(std::move(handlers));
  LoadInterstitial();
}

void AdController::LoadInterstitial() {
  if (SimAds* sdk = Sdk()) sdk->LoadInterstitial(InterstitialAdUnitId);
}

void AdController::OnInterstitialLoadedEvent(const std::string&) {
  Log::Info("Log : OnInterstitialLoadedEvent");
  AdvertLoaded();
  Log::Info("AD END ");
}

void AdController::OnInterstitialFailedEvent(const std::string&, std::int32_t errorCode) {
  Log::Info("Log : OnInterstitialFailedEvent ERROR_CODE = " + Code(errorCode));
  // The name must match the operation registered in Describe. A load failing 1 s after a close is
  // retried at 4 s, which leaves that retry 4 s before the wait limit. A failure leaves the wait
  // itself untouched.
  Invoke("LoadInterstitial", RELOAD_DELAY);
}

void AdController::InterstitialFailedToDisplayEvent(const std::string&, std::int32_t errorCode) {
  Log::Info("Log : InterstitialFailedToDisplayEvent ERROR_CODE = " + Code(errorCode));
  // Must come before the new load. If the load completed at once while advertOnScreen was still
  // true, AdvertLoaded would ignore it, and the wait would end only by the time limit.
  AdvertGone();
  LoadInterstitial();
}

void AdController::OnInterstitialDismissedEvent(const std::string&) {
  Log::Info("Log : OnInterstitialDismissedEvent");
  AdvertGone();
  LoadInterstitial();
}

void AdController::PrepareInterstitial() {
  SimAds* sdk = Sdk();
  RenderSystem* render = GetEngine().Module<RenderSystem>();
  // The presenter loads the pictures and the renderer draws them ahead; without either module this
  // does nothing.
  if (sdk && render) render->PrepareSprites(sdk->Presenter().Prepare());
}

void AdController::ShowInterstitial() {
  // A unit id ships in every package and is no secret (unlike the SDK key): shown as it is.
  Log::Info(std::string("InterstitialAdUnitId = ") + InterstitialAdUnitId);
  isFinishAd = false;
  SimAds* sdk = Sdk();
  if (sdk && sdk->IsInterstitialReady(InterstitialAdUnitId)) {
    Log::Info("Showing");
    // Set before the SDK call, which may report a failed display before it returns. Set
    // afterwards, it would overwrite what AdvertGone recorded and mark an advert as on screen that
    // never was.
    BeginAdvertWait();
    sdk->ShowInterstitial(InterstitialAdUnitId);
  } else {
    Log::Info("Ad not ready");
    // Also cancels a countdown left from an earlier close, since the caller is told to go on at
    // once.
    reloadWaitSince = -1.0;
    isFinishAd = true;
  }
}

// ---------------------------------------------------------------- rewarded adverts

void AdController::InitializeRewardedAds() {
  const Ref<AdController> self(this);
  RewardedHandlers handlers;
  handlers.onLoaded = Guarded(self, &AdController::OnRewardedAdLoadedEvent);
  handlers.onLoadFailed = Guarded(self, &AdController::OnRewardedAdFailedEvent);
  handlers.onDisplayFailed = Guarded(self, &AdController::OnRewardedAdFailedToDisplayEvent);
  handlers.onDisplayed = Guarded(self, &AdController::OnRewardedAdDisplayedEvent);
  handlers.onClicked = Guarded(self, &AdController::OnRewardedAdClickedEvent);
  handlers.onHidden = Guarded(self, &AdController::OnRewardedAdDismissedEvent);
  handlers.onRewardReceived = Guarded(self, &AdController::OnRewardedAdReceivedRewardEvent);
  Sdk()->RegisterRewardedHandlers(std::move(handlers));
  LoadRewardedAd();
}

void AdController::LoadRewardedAd() {
  if (SimAds* sdk = Sdk()) sdk->LoadRewardedAd(RewardedAdUnitId);
}

void AdController::OnRewardedAdLoadedEvent(const std::string&) {
  Log::Info("Log : OnRewardedAdLoadedEvent");
  AdvertLoaded();
}

void AdController::OnRewardedAdFailedEvent(const std::string&, std::int32_t errorCode) {
  Log::Info("Log : OnRewardedAdFailedEvent ERROR_CODE = " + Code(errorCode));
  Invoke("LoadRewardedAd", RELOAD_DELAY);
}

// A failed display counts as a close, because ShowRewardedAd has already marked the advert as on
// screen.
void AdController::OnRewardedAdFailedToDisplayEvent(const std::string&, std::int32_t errorCode) {
  Log::Info("Log : OnRewardedAdFailedToDisplayEvent ERROR_CODE = " + Code(errorCode));
  AdvertGone();
  LoadRewardedAd();
}

// Changes no state: the wait began in ShowRewardedAd, before the advert appeared.
void AdController::OnRewardedAdDisplayedEvent(const std::string&) {
  Log::Info("Log : OnRewardedAdDisplayedEvent");
}

void AdController::OnRewardedAdClickedEvent(const std::string&) {
  Log::Info("Log : OnRewardedAdClickedEvent");
}

void AdController::OnRewardedAdDismissedEvent(const std::string&) {
  Log::Info("Log : OnRewardedAdDismissedEvent");
  AdvertGone();
  LoadRewardedAd();
}

// The reward is only logged. isFinishAd follows closing and loading, so it rises whether or not a
// reward was earned.
void AdController::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&) {
  Log::Info("Log : OnRewardedAdReceivedRewardEvent");
}

void AdController::ShowRewardedAd() {
  Log::Info("ShowRewardedAd");
  SimAds* sdk = Sdk();
  // A missing SDK counts as no advert ready, so the caller is released at once.
  if (sdk && sdk->IsRewardedAdReady(RewardedAdUnitId)) {
    BeginAdvertWait();
    sdk->ShowRewardedAd(RewardedAdUnitId);
  } else {
    Log::Info("Ad Reward not ready");
    reloadWaitSince = -1.0;
    isFinishAd = true;
  }
}

// ---------------------------------------------------------------- sound and diagnostics

void AdController::SetMuted(bool setting) {
  // The setting is not kept here; without an SDK it is dropped.
  if (SimAds* sdk = Sdk()) sdk->SetMuted(setting);
}

void AdController::ShowMediationDebugger() {
  Log::Info("ShowMediationDebugger");
  if (SimAds* sdk = Sdk()) sdk->ShowMediationDebugger();
}

}  // namespace ts::game
