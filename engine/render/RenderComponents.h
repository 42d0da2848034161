#pragma once
// The drawing layer's components, under the names scene files use.
namespace ts {

class ComponentRegistry;

// "SpriteRenderer", "Camera", "Canvas", "RectTransform", "UIImage", "UIText", "UIButton",
// "FadeMaskDrawer".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace ts
