/*
 * Registers the fields of UIText with the type builder under their own names, and does nothing
 * else.
 */
#include "engine/render/UIText.h"

#include "engine/assets/Registry.h"

namespace ts {

void UIText::Describe(TypeBuilder<UIText>& t) {
  t.Field("text", &UIText::text)
      .Field("font", &UIText::font)
      .Field("fontSize", &UIText::fontSize)
      .Field("color", &UIText::color)
      .Field("alignment", &UIText::alignment)
      .Field("raycastTarget", &UIText::raycastTarget);
}

}  // namespace ts
