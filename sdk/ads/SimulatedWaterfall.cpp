/*
 * Picks a network for each filled load by rotation and keeps the per-network counters. Answer
 * moves the rotation but counts nothing; the counters change only when the outcome comes back
 * through RecordAnswer and a display result through RecordDisplay.
 */
#include "sdk/ads/SimulatedWaterfall.h"

namespace ts {

SimulatedWaterfall::SimulatedWaterfall() {
  networks_[0].name = "SimNetwork A";
  networks_[1].name = "SimNetwork B";
  networks_[2].name = "SimNetwork C";
}

LoadOutcome SimulatedWaterfall::Answer(AdNetworkMode mode) {
  LoadOutcome outcome;
  if (mode == AdNetworkMode::NoFill) return outcome;
  outcome.filled = true;
  outcome.failsDisplay = mode == AdNetworkMode::Fail;
  outcome.network = nextToFill_;
  // A NoFill answer returns before this step and leaves the turn alone, so fills go 0, 1, 2, 0
  // even with unfilled loads between them.
  nextToFill_ = (nextToFill_ + 1) % kNetworkCount;
  return outcome;
}

void SimulatedWaterfall::RecordAnswer(const LoadOutcome& outcome) {
  if (!outcome.filled) {
    // Every network in the waterfall was asked and had nothing.
    for (auto& n : networks_) ++n.noFills;
    return;
  }
  if (outcome.network >= 0 && outcome.network < kNetworkCount)
    ++networks_[static_cast<std::size_t>(outcome.network)].fills;
}

void SimulatedWaterfall::RecordDisplay(int network, bool succeeded) {
  if (network < 0 || network >= kNetworkCount) return;
  auto& n = networks_[static_cast<std::size_t>(network)];
  if (succeeded) {
    ++n.displays;
  } else {
    ++n.displayFailures;
  }
}

const std::string& SimulatedWaterfall::NetworkName(int network) const {
  static const std::string none = "none";
  if (network < 0 || network >= kNetworkCount) return none;
  return networks_[static_cast<std::size_t>(network)].name;
}

}  // namespace ts
