#pragma once
// The vocabulary of the advert SDK: advert formats, the simulated network's modes, the error
// codes handed to failure handlers, the reward, and the handler sets a game registers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ts {

enum class AdFormat { Interstitial, Rewarded };

// "interstitial" or "rewarded".
const char* AdFormatName(AdFormat format);

// How the local simulated network answers (the --ads option of the hosts).
enum class AdNetworkMode {
  Fill,    // every load fills after the load delay
  NoFill,  // every load fails with AdErrorCode::kNoFill after the load delay
  Fail,    // every load fills, every display of such an advert fails
};

// "fill", "nofill", "fail"; false for any other name (case matters, as on the command line).
bool ParseAdNetworkMode(std::string_view name, AdNetworkMode& out);
const char* AdNetworkModeName(AdNetworkMode mode);

// Error codes of the failure handlers (32-bit signed, as the game stores them).
struct AdErrorCode {
  static constexpr std::int32_t kNoFill = 204;           // no network had an advert to give
  static constexpr std::int32_t kNotInitialized = -1;    // load or show before the SDK started
  static constexpr std::int32_t kInvalidAdUnit = -2;     // an empty ad unit identifier
  static constexpr std::int32_t kAlreadyShowing = -23;   // another advert is on screen
  static constexpr std::int32_t kAdNotReady = -24;       // show without a loaded advert
  static constexpr std::int32_t kDisplayFailed = -4205;  // the advert could not be presented
};

// What a rewarded advert watched to the end grants.
struct AdReward {
  std::string label = "coins";
  std::int32_t amount = 1;
};

// Handed to the SDK-ready handler; the game does not read it.
struct SdkConfiguration {
  std::string countryCode;
  AdNetworkMode networkMode = AdNetworkMode::Fill;
};

using SdkInitializedHandler = std::function<void(const SdkConfiguration&)>;
using AdUnitHandler = std::function<void(const std::string& adUnitId)>;
using AdErrorHandler = std::function<void(const std::string& adUnitId, std::int32_t errorCode)>;
using AdRewardHandler = std::function<void(const std::string& adUnitId, const AdReward& reward)>;

// The callbacks of one advert format; any of them may be left empty. Each load ends in exactly
// one of onLoaded or onLoadFailed; each show ends in onDisplayFailed, or in onDisplayed and,
// when the advert closes, onHidden.
struct AdHandlers {
  AdUnitHandler onLoaded;
  AdErrorHandler onLoadFailed;
  AdUnitHandler onDisplayed;
  AdErrorHandler onDisplayFailed;
  AdUnitHandler onHidden;
  AdUnitHandler onClicked;
};

using InterstitialHandlers = AdHandlers;

// Rewarded adverts also report the reward, before onHidden, when watched to the end.
struct RewardedHandlers : AdHandlers {
  AdRewardHandler onRewardReceived;
};

}  // namespace ts
