#pragma once
// How a shown advert reaches the screen. SimAds decides whether an advert can be shown; a
// presenter puts it up and reports back when the player clicks it and when it closes. Two
// presenters come with the SDK: TimedAdPresenter (headless runs and tests: nothing drawn,
// closes by itself) and OverlayAdPresenter (a full-screen UI overlay with a close button).
#include <functional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "sdk/ads/AdTypes.h"

namespace ts {

// The advert to put on screen.
struct AdPresentation {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::string network;  // the simulated network that filled it
  bool muted = false;   // the SDK's mute setting when the show began
};

// What a presenter reports. Either may be called from any main-thread call (a button press, the
// presenter's Update); SimAds only queues the resulting callbacks, so they are never re-entrant.
struct AdPresenterEvents {
  std::function<void()> onClicked;
  // The advert has gone. watchedToEnd: a rewarded advert ran its full length (an interstitial
  // reports true whenever it closes normally).
  std::function<void(bool watchedToEnd)> onClosed;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Puts the advert up; false when it cannot be shown (nothing is reported then).
  virtual bool Present(const AdPresentation& advert, AdPresenterEvents events) = 0;
  // Takes the advert down at once without reporting anything (shutdown, presenter swap).
  virtual void Dismiss() = 0;
  virtual bool IsPresenting() const = 0;
  // Called by SimAds at the start of every frame: time-based closing happens here.
  virtual void Update() {}
  // Loads now what putting an advert up will read (its pictures), held from then on, so the
  // frame that shows one loads nothing; returns those assets, for the caller to draw ahead.
  virtual AssetStore::Held Prepare() { return {}; }
};

}  // namespace ts
