#pragma once
// The root component of the full-screen advert template: the template's buttons are bound to
// its operations "Close" (the close button) and "Click" (the advert card). OverlayAdPresenter
// binds it to the running presentation; an overlay nobody bound closes by destroying itself.
#include <functional>
#include <string>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts {

class AdOverlay : public Component {
 public:
  static void Describe(TypeBuilder<AdOverlay>& t);

  // Bindable operations (no arguments): the overlay's buttons call these.
  void Close();
  void Click();

  void Bind(std::string format, std::string adUnitId, std::string network, bool muted,
            std::function<void()> onClose, std::function<void()> onClick);
  void Unbind();
  // Whether a presenter holds the overlay; Unbind lets it go before the overlay is destroyed.
  bool IsBound() const { return static_cast<bool>(onClose_); }

 private:
  // State shown in dumps.
  std::string format_;
  std::string adUnitId_;
  std::string network_;
  bool muted_ = false;

  std::function<void()> onClose_;
  std::function<void()> onClick_;
};

}  // namespace ts
