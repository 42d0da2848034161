#pragma once
// The local stand-in for the ad networks behind the mediation: a fixed waterfall of three
// simulated networks that answer load requests according to the network mode. It decides
// outcomes only; timing and callbacks belong to SimAds.
#include <array>
#include <string>

#include "sdk/ads/AdTypes.h"

namespace ts {

// What one simulated network has done so far (shown by the mediation debugger).
struct SimNetworkStats {
  std::string name;
  int fills = 0;
  int noFills = 0;
  int displays = 0;
  int displayFailures = 0;
};

// The answer to one load request.
struct LoadOutcome {
  bool filled = false;
  bool failsDisplay = false;  // filled, but its display will fail (mode fail)
  int network = -1;           // index of the network that filled; -1 when nothing filled
};

class SimulatedWaterfall {
 public:
  static constexpr int kNetworkCount = 3;

  SimulatedWaterfall();

  // Decides the answer to a load asked for now. Filled loads are served by the networks in
  // turn, so a run exercises all of them and repeats exactly.
  LoadOutcome Answer(AdNetworkMode mode);
  // Counts an answer once it has been delivered, and a display attempt.
  void RecordAnswer(const LoadOutcome& outcome);
  void RecordDisplay(int network, bool succeeded);

  const std::array<SimNetworkStats, kNetworkCount>& Networks() const { return networks_; }
  const std::string& NetworkName(int network) const;

 private:
  std::array<SimNetworkStats, kNetworkCount> networks_;
  int nextToFill_ = 0;
};

}  // namespace ts
