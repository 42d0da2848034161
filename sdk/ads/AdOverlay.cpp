/*
 * Passes the overlay's button presses on to whoever bound it. Bind stores the two handlers with
 * the advert's details, Close and Click run them, and Unbind cuts the link before the overlay is
 * destroyed.
 */
#include "sdk/ads/AdOverlay.h"

#include <utility>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace ts {

void AdOverlay::Describe(TypeBuilder<AdOverlay>& t) {
  t.State("format", &AdOverlay::format_)
      .State("adUnitId", &AdOverlay::adUnitId_)
      .State("network", &AdOverlay::network_)
      .State("muted", &AdOverlay::muted_)
      .Operation("Close", &AdOverlay::Close)
      .Operation("Click", &AdOverlay::Click);
}

void AdOverlay::Close() {
  if (IsDestroyed()) return;
  if (!onClose_) {
    GetEngine().Destroy(Object());
    return;
  }
  // The handler unbinds and destroys this overlay; keep the callable alive while it runs.
  auto onClose = onClose_;
  onClose();
}

void AdOverlay::Click() {
  // Without a bound handler a click does nothing, whereas Close still removes the overlay.
  if (IsDestroyed() || !onClick_) return;
  // A copy, as in Close: the handler may reach Unbind, which would destroy the callable while it
  // runs.
  auto onClick = onClick_;
  onClick();
}

void AdOverlay::Bind(std::string format, std::string adUnitId, std::string network, bool muted,
                     std::function<void()> onClose, std::function<void()> onClick) {
  format_ = std::move(format);
  adUnitId_ = std::move(adUnitId);
  network_ = std::move(network);
  muted_ = muted;
  onClose_ = std::move(onClose);
  onClick_ = std::move(onClick);
}

void AdOverlay::Unbind() {
  onClose_ = nullptr;
  onClick_ = nullptr;
}

}  // namespace ts
