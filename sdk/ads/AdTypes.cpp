/*
 * Converts advert formats and network modes to their text names, and mode names back to values.
 */
#include "sdk/ads/AdTypes.h"

namespace ts {

const char* AdFormatName(AdFormat format) {
  return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

bool ParseAdNetworkMode(std::string_view name, AdNetworkMode& out) {
  // Compares with AdNetworkModeName(), so both directions share one spelling. On false, out keeps
  // its old value.
  for (AdNetworkMode mode : {AdNetworkMode::Fill, AdNetworkMode::NoFill, AdNetworkMode::Fail}) {
    if (name == AdNetworkModeName(mode)) {
      out = mode;
      return true;
    }
  }
  return false;
}

const char* AdNetworkModeName(AdNetworkMode mode) {
  switch (mode) {
    case AdNetworkMode::Fill:
      return "fill";
    case AdNetworkMode::NoFill:
      return "nofill";
    case AdNetworkMode::Fail:
      return "fail";
  }
  return "fill";
}

}  // namespace ts
