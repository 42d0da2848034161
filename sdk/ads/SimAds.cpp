/*
 * Runs adverts in two halves joined by a queue: load and show calls trace themselves, check the
 * state and leave an outcome behind, and BeginFrame later turns outcomes into handler calls. A
 * load waits in pendingLoads_ until it is due, and its delivery marks the ad unit ready just
 * before the handler runs. A show uses up that ready advert, hands it to the presenter and records
 * it in showing_, whose serial ties the presenter's reports to that show. Shutdown drops whatever
 * is still waiting.
 */
#include "sdk/ads/SimAds.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/ads/TimedAdPresenter.h"

namespace ts {
namespace {
// Game time is a sum of float frame times; a due time within this margin counts as reached.
constexpr double kTimeMargin = 1e-9;
}  // namespace

SimAds::SimAds(Engine& engine, SimAdsSettings settings, std::unique_ptr<AdPresenter> presenter)
    : engine_(engine),
      settings_(std::move(settings)),
      presenter_(presenter ? std::move(presenter) : std::make_unique<TimedAdPresenter>(engine)) {}

SimAds::~SimAds() = default;

// ---------------------------------------------------------------- start-up and flags

void SimAds::RegisterSdkInitializedHandler(SdkInitializedHandler handler) {
  TraceCall("RegisterSdkInitializedHandler", "");
  sdkInitialized_ = std::move(handler);
}

void SimAds::SetSdkKey(std::string sdkKey) {
  TraceCall("SetSdkKey", "");
  sdkKey_ = std::move(sdkKey);
}

void SimAds::InitializeSdk() {
  TraceCall("InitializeSdk", "");
  // Nothing is queued in this case, so the ready handler stays silent and later loads and shows
  // fail with kNotInitialized.
  if (sdkKey_.empty()) {
    Log::Warning("SimAds: no SDK key set; the SDK does not start");
    return;
  }
  if (!initialized_)
    Log::Info(std::string("SimAds: SDK started; simulated network: ") +
              AdNetworkModeName(settings_.mode));
  initialized_ = true;
  // Every start reports ready again, as a second start of a real SDK does.
  Queue(Callback::SdkInitialized, AdFormat::Interstitial, "");
}

void SimAds::SetHasUserConsent(bool consent) {
  TraceCall("SetHasUserConsent", "", {{"value", consent}});
  hasUserConsent_ = consent;
}

void SimAds::SetIsAgeRestrictedUser(bool ageRestricted) {
  TraceCall("SetIsAgeRestrictedUser", "", {{"value", ageRestricted}});
  ageRestrictedUser_ = ageRestricted;
}

void SimAds::SetDoNotSell(bool doNotSell) {
  TraceCall("SetDoNotSell", "", {{"value", doNotSell}});
  doNotSell_ = doNotSell;
}

void SimAds::SetMuted(bool muted) {
  TraceCall("SetMuted", "", {{"value", muted}});
  muted_ = muted;
}

void SimAds::ShowMediationDebugger() {
  TraceCall("ShowMediationDebugger", "");
  for (const std::string& line : MediationDebuggerLines()) Log::Info(line);
}

// ---------------------------------------------------------------- adverts

void SimAds::RegisterInterstitialHandlers(InterstitialHandlers handlers) {
  TraceCall("RegisterInterstitialHandlers", "");
  interstitialHandlers_ = std::move(handlers);
}

void SimAds::LoadInterstitial(const std::string& adUnitId) {
  Load("LoadInterstitial", AdFormat::Interstitial, adUnitId);
}

bool SimAds::IsInterstitialReady(const std::string& adUnitId) {
  return IsReady("IsInterstitialReady", AdFormat::Interstitial, adUnitId);
}

void SimAds::ShowInterstitial(const std::string& adUnitId) {
  Show("ShowInterstitial", AdFormat::Interstitial, adUnitId);
}

void SimAds::RegisterRewardedHandlers(RewardedHandlers handlers) {
  TraceCall("RegisterRewardedHandlers", "");
  rewardedHandlers_ = std::move(handlers);
}

void SimAds::LoadRewardedAd(const std::string& adUnitId) {
  Load("LoadRewardedAd", AdFormat::Rewarded, adUnitId);
}

bool SimAds::IsRewardedAdReady(const std::string& adUnitId) {
  return IsReady("IsRewardedAdReady", AdFormat::Rewarded, adUnitId);
}

void SimAds::ShowRewardedAd(const std::string& adUnitId) {
  Show("ShowRewardedAd", AdFormat::Rewarded, adUnitId);
}

void SimAds::Load(const char* call, AdFormat format, const std::string& adUnitId) {
  TraceCall(call, adUnitId);
  UnitState& unit = UnitsOf(format)[adUnitId];
  ++unit.loads;
  // Counted before the checks because Deliver takes one off for refused loads as well.
  ++unit.loading;
  // Refused loads still end in exactly one callback, in the next frame.
  if (!initialized_) {
    Queue(Callback::LoadFailed, format, adUnitId, AdErrorCode::kNotInitialized);
    return;
  }
  if (adUnitId.empty()) {
    Queue(Callback::LoadFailed, format, adUnitId, AdErrorCode::kInvalidAdUnit);
    return;
  }
  // The answer is fixed by the mode in force now; it arrives after the load delay.
  pendingLoads_.push_back({format, adUnitId, engine_.Time() + settings_.loadSeconds,
                           nextLoadOrder_++, waterfall_.Answer(settings_.mode)});
}

bool SimAds::IsReady(const char* call, AdFormat format, const std::string& adUnitId) {
  TraceCall(call, adUnitId);
  if (!initialized_) return false;
  // Looks the unit up with find, so that asking about an unknown one does not add an entry to the
  // map.
  const auto& units = UnitsOf(format);
  auto it = units.find(adUnitId);
  return it != units.end() && it->second.ready;
}

void SimAds::Show(const char* call, AdFormat format, const std::string& adUnitId) {
  TraceCall(call, adUnitId);
  // Creates the entry when the unit was never loaded, so that its display failure can still be
  // counted.
  UnitState& unit = UnitsOf(format)[adUnitId];
  std::int32_t error = 0;
  // The first failing check picks the error: with another advert on screen, a unit that is not
  // ready reports kAlreadyShowing, not kAdNotReady.
  if (!initialized_) {
    error = AdErrorCode::kNotInitialized;
  } else if (showing_) {
    error = AdErrorCode::kAlreadyShowing;
  } else if (!unit.ready) {
    error = AdErrorCode::kAdNotReady;
  }
  if (error != 0) {
    ++unit.displayFailures;
    Queue(Callback::DisplayFailed, format, adUnitId, error);
    return;
  }
  // A loaded advert is used up by its show, whether it reaches the screen or not.
  const LoadOutcome ad = unit.readyAd;
  unit.ready = false;
  unit.readyAd = {};
  // The events below carry this number, so a late report from an earlier show no longer matches
  // showing_ and is ignored.
  const std::uint64_t serial = nextShowSerial_++;
  AdPresenterEvents events;
  events.onClicked = [this, serial] { OnPresentationClicked(serial); };
  events.onClosed = [this, serial](bool watchedToEnd) {
    OnPresentationClosed(serial, watchedToEnd);
  };
  const AdPresentation presentation{format, adUnitId, waterfall_.NetworkName(ad.network), muted_};
  // An advert marked to fail is not handed to the presenter at all; both cases end in
  // kDisplayFailed.
  if (ad.failsDisplay || !presenter_->Present(presentation, std::move(events))) {
    waterfall_.RecordDisplay(ad.network, false);
    ++unit.displayFailures;
    Queue(Callback::DisplayFailed, format, adUnitId, AdErrorCode::kDisplayFailed);
    return;
  }
  waterfall_.RecordDisplay(ad.network, true);
  ++unit.shows;
  // Set only once Present has succeeded. A presenter must not report a click or close from inside
  // Present, since the report would find no show to match and be dropped.
  showing_ = Showing{format, adUnitId, serial};
  Queue(Callback::Displayed, format, adUnitId);
}

void SimAds::OnPresentationClosed(std::uint64_t serial, bool watchedToEnd) {
  if (!showing_ || showing_->serial != serial) return;
  // Copied because the reset destroys the unit identifier that the callbacks below need. After the
  // reset, a second close report for the same show does nothing.
  const Showing shown = *showing_;
  showing_.reset();
  if (shown.format == AdFormat::Rewarded && watchedToEnd)
    Queue(Callback::RewardReceived, shown.format, shown.adUnitId);
  Queue(Callback::Hidden, shown.format, shown.adUnitId);
}

void SimAds::OnPresentationClicked(std::uint64_t serial) {
  if (!showing_ || showing_->serial != serial) return;
  // The show stays open after a click, so several clicks queue several callbacks.
  Queue(Callback::Clicked, showing_->format, showing_->adUnitId);
}

void SimAds::SetPresenter(std::unique_ptr<AdPresenter> presenter) {
  if (showing_) {
    presenter_->Dismiss();
    // Dismiss reports nothing, so the close is entered here by hand. Passing false means a
    // rewarded advert cut short this way grants no reward but is still reported hidden.
    OnPresentationClosed(showing_->serial, false);
  }
  presenter_ = presenter ? std::move(presenter) : std::make_unique<TimedAdPresenter>(engine_);
}

// ---------------------------------------------------------------- delivery

void SimAds::BeginFrame(Engine&) {
  if (shutDown_) return;
  const double now = engine_.Time();
  std::vector<PendingLoad> due;
  std::erase_if(pendingLoads_, [&](const PendingLoad& p) {
    // A load asked for at 1.0 s with a delay of 0.5 s is due at 1.5 s; a clock reading
    // 1.4999999999 already answers it.
    if (p.due > now + kTimeMargin) return false;
    due.push_back(p);
    return true;
  });
  // Loads asked for in the same frame can share a due time, so the request order breaks the tie
  // and keeps the callbacks repeatable.
  std::sort(due.begin(), due.end(), [](const PendingLoad& a, const PendingLoad& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const PendingLoad& p : due) {
    Delivery d;
    d.format = p.format;
    d.adUnitId = p.adUnitId;
    d.outcome = p.outcome;
    d.callback = p.outcome.filled ? Callback::Loaded : Callback::LoadFailed;
    d.errorCode = p.outcome.filled ? 0 : AdErrorCode::kNoFill;
    queue_.push_back(std::move(d));
  }
  // Runs after the due loads are queued and before the swap, so a close reported here is delivered
  // in this same frame, behind the load answers.
  presenter_->Update();
  // Callbacks queued by the handlers below wait for the next frame.
  std::vector<Delivery> batch;
  // The swap also keeps the loop valid: handlers that call the SDK append to queue_, not to the
  // batch being walked.
  batch.swap(queue_);
  for (const Delivery& d : batch) {
    // A handler may shut the module down; the rest of the batch is then dropped.
    if (shutDown_) break;
    Deliver(d);
  }
}

void SimAds::Shutdown(Engine&) {
  // Takes the advert down without a report, so no hidden callback follows. The flag set below
  // turns any later BeginFrame into a no-op.
  presenter_->Dismiss();
  showing_.reset();
  pendingLoads_.clear();
  queue_.clear();
  shutDown_ = true;
}

void SimAds::Queue(Callback callback, AdFormat format, const std::string& adUnitId,
                   std::int32_t errorCode) {
  Delivery d;
  d.callback = callback;
  d.format = format;
  d.adUnitId = adUnitId;
  d.errorCode = errorCode;
  queue_.push_back(std::move(d));
}

// Traces the callback, then updates the unit, then calls the handler, so a handler sees the new
// state: inside onLoaded the unit is already ready and may be shown at once.
void SimAds::Deliver(const Delivery& d) {
  nlohmann::json extra = nlohmann::json::object();
  if (d.callback == Callback::LoadFailed || d.callback == Callback::DisplayFailed)
    extra["error"] = d.errorCode;
  TraceCall(CallbackName(d.callback, d.format), d.adUnitId, std::move(extra));

  if (d.callback == Callback::SdkInitialized) {
    // A copy, so the handler may register another one while it runs.
    if (auto handler = sdkInitialized_)
      handler(SdkConfiguration{settings_.countryCode, settings_.mode});
    return;
  }
  if (d.callback == Callback::Loaded || d.callback == Callback::LoadFailed) {
    UnitState& unit = UnitsOf(d.format)[d.adUnitId];
    unit.loading = std::max(0, unit.loading - 1);
    // Refused loads never reached the networks.
    if (d.callback == Callback::Loaded || d.errorCode == AdErrorCode::kNoFill)
      waterfall_.RecordAnswer(d.outcome);
    if (d.callback == Callback::Loaded) {
      ++unit.fills;
      unit.ready = true;
      // A unit holds one ready advert: a second fill before a show replaces the first, and two
      // loads still allow only one show.
      unit.readyAd = d.outcome;
    } else {
      ++unit.loadFailures;
    }
  }
  // Copies: a handler may register new handlers while it runs.
  const AdHandlers handlers = HandlersOf(d.format);
  switch (d.callback) {
    case Callback::Loaded:
      if (handlers.onLoaded) handlers.onLoaded(d.adUnitId);
      break;
    case Callback::LoadFailed:
      if (handlers.onLoadFailed) handlers.onLoadFailed(d.adUnitId, d.errorCode);
      break;
    case Callback::Displayed:
      if (handlers.onDisplayed) handlers.onDisplayed(d.adUnitId);
      break;
    case Callback::DisplayFailed:
      if (handlers.onDisplayFailed) handlers.onDisplayFailed(d.adUnitId, d.errorCode);
      break;
    case Callback::Hidden:
      if (handlers.onHidden) handlers.onHidden(d.adUnitId);
      break;
    case Callback::Clicked:
      if (handlers.onClicked) handlers.onClicked(d.adUnitId);
      break;
    case Callback::RewardReceived:
      if (auto onReward = rewardedHandlers_.onRewardReceived)
        onReward(d.adUnitId, settings_.reward);
      break;
    // Already handled by the early return above; listed so that the switch names each callback.
    case Callback::SdkInitialized:
      break;
  }
}

const AdHandlers& SimAds::HandlersOf(AdFormat format) const {
  if (format == AdFormat::Interstitial) return interstitialHandlers_;
  return rewardedHandlers_;
}

// Each format has its own map, so one identifier used for both an interstitial and a rewarded
// advert keeps two separate states.
std::map<std::string, SimAds::UnitState>& SimAds::UnitsOf(AdFormat format) {
  return format == AdFormat::Interstitial ? interstitialUnits_ : rewardedUnits_;
}

const std::map<std::string, SimAds::UnitState>& SimAds::UnitsOf(AdFormat format) const {
  return format == AdFormat::Interstitial ? interstitialUnits_ : rewardedUnits_;
}

// ---------------------------------------------------------------- trace

void SimAds::TraceCall(const std::string& call, const std::string& adUnitId) {
  TraceCall(call, adUnitId, nlohmann::json::object());
}

void SimAds::TraceCall(const std::string& call, const std::string& adUnitId, nlohmann::json extra) {
  nlohmann::json fields = {{"call", call}, {"unit", adUnitId}};
  // Extra fields go in last, so one named "call" or "unit" would replace the standard value.
  for (auto& [key, value] : extra.items()) fields[key] = value;
  engine_.GetTrace().Event("ads", std::move(fields));
}

// Builds the name written to the trace: Loaded for a rewarded advert gives "OnRewardedAdLoaded".
// The start-up callback ignores the format.
std::string SimAds::CallbackName(Callback callback, AdFormat format) {
  const std::string kind = format == AdFormat::Interstitial ? "Interstitial" : "RewardedAd";
  switch (callback) {
    case Callback::SdkInitialized:
      return "OnSdkInitialized";
    case Callback::Loaded:
      return "On" + kind + "Loaded";
    case Callback::LoadFailed:
      return "On" + kind + "LoadFailed";
    case Callback::Displayed:
      return "On" + kind + "Displayed";
    case Callback::DisplayFailed:
      return "On" + kind + "DisplayFailed";
    case Callback::Hidden:
      return "On" + kind + "Hidden";
    case Callback::Clicked:
      return "On" + kind + "Clicked";
    case Callback::RewardReceived:
      return "On" + kind + "ReceivedReward";
  }
  // Reached only by a value outside the enumeration, since each listed case returns.
  return "On" + kind;
}

}  // namespace ts
