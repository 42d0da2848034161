#pragma once
// Adds the SDK's component classes to the registry (the advert overlay "AdOverlay").
namespace ts {

class ComponentRegistry;

void RegisterSdkComponents(ComponentRegistry& registry);

}  // namespace ts
