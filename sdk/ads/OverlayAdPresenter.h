#pragma once
// The presenter of window runs: instantiates the advert template (a full-screen canvas drawn
// over everything whose card takes every touch), keeps it across scene loads while shown and
// destroys it when its close button is pressed. A rewarded advert closed before it has run its
// watch time grants nothing.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AdPresenter.h"

namespace ts {

class Engine;

struct OverlayAdPresenterSettings {
  std::string templatePath = "templates/Ads/Interstitial";
  // Game time a rewarded advert must stay up to count as watched to the end.
  double rewardedWatchSeconds = 5.0;
  // When set, the overlay closes by itself after this much game time, as if its close button
  // had been pressed (runs that draw but have no player).
  std::optional<double> autoCloseSeconds;
};

class OverlayAdPresenter : public AdPresenter {
 public:
  explicit OverlayAdPresenter(Engine& engine, OverlayAdPresenterSettings settings = {});

  bool Present(const AdPresentation& advert, AdPresenterEvents events) override;
  void Dismiss() override;
  bool IsPresenting() const override { return presenting_; }
  void Update() override;
  // The overlay template's assets, loaded once.
  AssetStore::Held Prepare() override;

  // The root object of the overlay on screen, or null.
  GameObject* Overlay() const { return overlay_.Get(); }

 private:
  // The overlay's close button (or the auto-close).
  void CloseByPlayer();
  // Ends the presentation: takes the overlay down, then reports when `report` is set.
  void End(bool report, bool watchedToEnd);

  Engine& engine_;
  OverlayAdPresenterSettings settings_;
  bool presenting_ = false;
  AdFormat format_ = AdFormat::Interstitial;
  double shownAt_ = 0.0;
  Ref<GameObject> overlay_;
  AdPresenterEvents events_;
  AssetStore::Held prepared_;
};

}  // namespace ts
