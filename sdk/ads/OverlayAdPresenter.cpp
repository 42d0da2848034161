/*
 * Puts an advert up as a persistent overlay object and takes it down again through a single exit.
 * Present builds and binds the overlay and keeps the caller's events; the close button, the
 * auto-close, a lost overlay and Dismiss all lead to End, which reports the close or stays silent.
 * Update must run each frame for the auto-close and the lost overlay to be noticed.
 */
#include "sdk/ads/OverlayAdPresenter.h"

#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/ads/AdOverlay.h"

namespace ts {
namespace {
// Absorbs rounding in game time: 4.9999999999 s elapsed passes a limit of 5 s.
constexpr double kTimeMargin = 1e-9;
}  // namespace

OverlayAdPresenter::OverlayAdPresenter(Engine& engine, OverlayAdPresenterSettings settings)
    : engine_(engine), settings_(std::move(settings)) {}

bool OverlayAdPresenter::Present(const AdPresentation& advert, AdPresenterEvents events) {
  if (presenting_) return false;
  AssetStore* assets = engine_.Module<AssetStore>();
  auto tmpl = assets ? assets->Load<ObjectTemplate>(settings_.templatePath) : nullptr;
  if (!tmpl) {
    Log::Error("SimAds: no advert template at " + settings_.templatePath);
    return false;
  }
  GameObject* root = nullptr;
  try {
    root = &Instantiate(engine_, *tmpl, nullptr, false);
  } catch (const ContentError& e) {
    Log::Error(std::string("SimAds: cannot build the advert overlay: ") + e.what());
    return false;
  }
  auto* overlay = root->GetComponent<AdOverlay>();
  if (!overlay) {
    Log::Error("SimAds: the advert template " + settings_.templatePath +
               " has no AdOverlay at its root");
    engine_.Destroy(*root);
    return false;
  }
  // A scene load while the advert is up must not take it away.
  engine_.MarkPersistent(*root);
  overlay->Bind(
      AdFormatName(advert.format), advert.adUnitId, advert.network, advert.muted,
      [this] { CloseByPlayer(); },
      [this] {
        if (events_.onClicked) events_.onClicked();
      });
  // State changes only after every step that can fail, so a false return leaves the presenter idle
  // and drops the events unreported.
  presenting_ = true;
  format_ = advert.format;
  shownAt_ = engine_.Time();
  overlay_ = root;
  events_ = std::move(events);
  return true;
}

AssetStore::Held OverlayAdPresenter::Prepare() {
  if (!prepared_.empty()) return prepared_;
  AssetStore* assets = engine_.Module<AssetStore>();
  auto tmpl = assets ? assets->Load<ObjectTemplate>(settings_.templatePath) : nullptr;
  if (!tmpl) return {};  // Present reports it
  try {
    // If this throws, prepared_ stays empty and the next Prepare tries again.
    prepared_ = PreloadTemplate(engine_, *tmpl);
    prepared_.push_back(tmpl);
  } catch (const ContentError&) {
    // Present reports the broken template when it is shown.
  }
  return prepared_;
}

void OverlayAdPresenter::Dismiss() {
  End(false, false);
}

void OverlayAdPresenter::Update() {
  if (!presenting_) return;
  if (!overlay_) {
    // Something else destroyed the overlay: the advert is gone, not watched.
    End(true, false);
    return;
  }
  if (settings_.autoCloseSeconds &&
      engine_.Time() + kTimeMargin >= shownAt_ + *settings_.autoCloseSeconds)
    CloseByPlayer();
}

void OverlayAdPresenter::CloseByPlayer() {
  if (!presenting_) return;
  // With a watch time of 5 s, a rewarded advert shown at 10 s and closed at 14 s is not watched,
  // while one closed at 15 s is.
  const bool watched = format_ == AdFormat::Interstitial ||
                       engine_.Time() + kTimeMargin >= shownAt_ + settings_.rewardedWatchSeconds;
  End(true, watched);
}

void OverlayAdPresenter::End(bool report, bool watchedToEnd) {
  if (!presenting_) return;
  // Cleared first, so a nested call to End returns at the check above and the close is reported
  // once.
  presenting_ = false;
  if (GameObject* root = overlay_.Get()) {
    if (auto* overlay = root->GetComponent<AdOverlay>()) overlay->Unbind();
    engine_.Destroy(*root);
  }
  overlay_.Reset();
  // Taken out before events_ is cleared and called last: by then the presenter is idle, so the
  // callback may present again without its new events being wiped.
  auto onClosed = std::move(events_.onClosed);
  events_ = {};
  if (report && onClosed) onClosed(watchedToEnd);
}

}  // namespace ts
