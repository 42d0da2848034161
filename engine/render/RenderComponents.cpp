/*
 * Binds each drawing component type to the string it is registered under, in one call on the
 * caller's registry.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UISlider.h"
#include "engine/render/UIText.h"
#include "engine/render/detail/FadeMaskDrawer.h"
#include "engine/render/detail/ScreenAnchor.h"
#include "engine/render/detail/UIButton.h"

namespace ts {

void RegisterRenderComponents(ComponentRegistry& registry) {
  // The string is separate from the C++ type name: renaming a class leaves scene files readable,
  // while changing the string breaks those that use the old one.
  registry.Add<SpriteRenderer>("SpriteRenderer");
  registry.Add<Camera>("Camera");
  registry.Add<Canvas>("Canvas");
  registry.Add<RectTransform>("RectTransform");
  registry.Add<UIImage>("UIImage");
  registry.Add<UIText>("UIText");
  registry.Add<UIButton>("UIButton");
  registry.Add<UISlider>("UISlider");
  registry.Add<FadeMaskDrawer>("FadeMaskDrawer");
  registry.Add<ScreenAnchor>("ScreenAnchor");
}

}  // namespace ts
