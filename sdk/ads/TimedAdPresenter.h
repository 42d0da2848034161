#pragma once
// The presenter of headless runs and tests: draws nothing and closes the advert by itself after
// a fixed span of game time, as a player who watches every advert to the end. Runs repeat
// exactly because only the engine's game time is read.
#include "sdk/ads/AdPresenter.h"

namespace ts {

class Engine;

class TimedAdPresenter : public AdPresenter {
 public:
  static constexpr double kDefaultSeconds = 3.0;

  explicit TimedAdPresenter(const Engine& engine, double secondsShown = kDefaultSeconds);

  bool Present(const AdPresentation& advert, AdPresenterEvents events) override;
  void Dismiss() override;
  bool IsPresenting() const override { return presenting_; }
  void Update() override;

 private:
  const Engine& engine_;
  double secondsShown_;
  bool presenting_ = false;
  double closesAt_ = 0.0;
  AdPresenterEvents events_;
};

}  // namespace ts
