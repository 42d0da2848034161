// The mediation debugger of SimAds: a plain-text report of the SDK's state, the simulated
// networks and every ad unit seen so far, written to the log. It never names the SDK key.
#include <fmt/format.h>

#include "sdk/ads/SimAds.h"

namespace ts {
namespace {

const char* YesNo(bool b) {
  return b ? "yes" : "no";
}

// The order of the tests sets the priority, because states overlap: a unit on screen may already
// be loading its successor, and a ready one may be loading again. With loading 1 and ready true
// the answer is "ready".
std::string UnitStateText(int loading, bool ready, bool showing) {
  if (showing) return "showing";
  if (ready) return "ready";
  if (loading > 0) return "loading";
  return "idle";
}

std::string ModeText(AdNetworkMode mode, double loadSeconds) {
  switch (mode) {
    case AdNetworkMode::Fill:
      return fmt::format("fill (every load fills after {} s)", loadSeconds);
    case AdNetworkMode::NoFill:
      return fmt::format("nofill (every load fails with {} after {} s)", AdErrorCode::kNoFill,
                         loadSeconds);
    case AdNetworkMode::Fail:
      return fmt::format("fail (loads fill after {} s, every display fails with {})", loadSeconds,
                         AdErrorCode::kDisplayFailed);
  }
  // Reached just for a value outside the enum; the switch covers the three modes.
  return "";
}

}  // namespace

// Builds the report as separate lines without logging them; ShowMediationDebugger() writes them
// out. It changes no state, so it may be called at any time, also before the SDK has started.
std::vector<std::string> SimAds::MediationDebuggerLines() const {
  std::vector<std::string> lines;
  lines.push_back("SimAds mediation debugger");
  // The key is reduced to "set" or "missing" so that its text stays out of the report.
  lines.push_back(fmt::format("  sdk: {}; key {}; muted {}",
                              initialized_ ? "started" : "not started",
                              sdkKey_.empty() ? "missing" : "set", YesNo(muted_)));
  lines.push_back(fmt::format("  privacy: user consent {}; age-restricted user {}; do not sell {}",
                              YesNo(hasUserConsent_), YesNo(ageRestrictedUser_),
                              YesNo(doNotSell_)));
  lines.push_back("  network mode: " + ModeText(settings_.mode, settings_.loadSeconds));
  for (const SimNetworkStats& n : waterfall_.Networks())
    lines.push_back(fmt::format(
        "  network {}: adapter {}; fills {}; no fills {}; displays {}; display failures {}", n.name,
        initialized_ ? "ready" : "not started", n.fills, n.noFills, n.displays, n.displayFailures));
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    // A unit gets its entry at its first load or show call, even a refused one, so it is listed
    // here from then on.
    for (const auto& [id, u] : UnitsOf(format)) {
      // Format and identifier must both match, since the same identifier may have an entry under
      // either format.
      const bool showing = showing_ && showing_->format == format && showing_->adUnitId == id;
      lines.push_back(
          fmt::format("  unit \"{}\" ({}): {}; loads {}; fills {}; load failures {}; shows {}; "
                      "display failures {}",
                      id, AdFormatName(format), UnitStateText(u.loading, u.ready, showing), u.loads,
                      u.fills, u.loadFailures, u.shows, u.displayFailures));
    }
  }
  return lines;
}

}  // namespace ts
