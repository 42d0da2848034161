#include "sdk/ads/TimedAdPresenter.h"

#include <utility>

#include "engine/core/Engine.h"

namespace ts {
namespace {
// Game time is a sum of float frame times; a due time within this margin counts as reached.
constexpr double kTimeMargin = 1e-9;
}  // namespace

TimedAdPresenter::TimedAdPresenter(const Engine& engine, double secondsShown)
    : engine_(engine), secondsShown_(secondsShown) {}

bool TimedAdPresenter::Present(const AdPresentation&, AdPresenterEvents events) {
  if (presenting_) return false;
  presenting_ = true;
  closesAt_ = engine_.Time() + secondsShown_;
  events_ = std::move(events);
  return true;
}

void TimedAdPresenter::Dismiss() {
  presenting_ = false;
  events_ = {};
}

void TimedAdPresenter::Update() {
  if (!presenting_ || engine_.Time() + kTimeMargin < closesAt_) return;
  presenting_ = false;
  auto onClosed = std::move(events_.onClosed);
  events_ = {};
  if (onClosed) onClosed(true);
}

}  // namespace ts
