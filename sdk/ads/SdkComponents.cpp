/*
 * Registers the overlay component under the name that templates refer to.
 */
#include "sdk/ads/SdkComponents.h"

#include "engine/assets/Registry.h"
#include "sdk/ads/AdOverlay.h"

namespace ts {

void RegisterSdkComponents(ComponentRegistry& registry) {
  registry.Add<AdOverlay>("AdOverlay");
}

}  // namespace ts
