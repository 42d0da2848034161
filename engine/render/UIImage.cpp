/*
 * Holds the settings of a UI picture and keeps them usable: it swaps the sprite, limits the fill
 * share and fits the rectangle to the sprite.
 */
#include "engine/render/UIImage.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RectTransform.h"

namespace ts {

void UIImage::Describe(TypeBuilder<UIImage>& t) {
  t.Field("sprite", &UIImage::sprite)
      .Field("color", &UIImage::color)
      .Field("fillMethod", &UIImage::fillMethod)
      .Field("fillOrigin", &UIImage::fillOrigin)
      .Field("fillAmount", &UIImage::fillAmount)
      .Field("fillClockwise", &UIImage::fillClockwise)
      .Field("raycastTarget", &UIImage::raycastTarget)
      .Operation("SetNativeSize", &UIImage::SetNativeSize);
}

void UIImage::SetSprite(std::shared_ptr<const Sprite> s) {
  if (!s) {
    sprite = {};
    return;
  }
  // The path is copied before the pointer is moved into the asset on the next line.
  std::string path = s->Path();
  sprite = Asset<Sprite>{std::move(path), std::move(s)};
}

// Clamped on reading as well, since the field is public and can be set directly: 1.5 reads as 1.
float UIImage::FillAmount() const {
  return std::clamp(fillAmount, 0.0f, 1.0f);
}

void UIImage::SetFillAmount(float amount) {
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void UIImage::SetNativeSize() {
  RectTransform* rt = Object().GetComponent<RectTransform>();
  if (!rt || !sprite) return;
  // anchorMin stays and anchorMax joins it, so a rectangle stretched between its anchors stops
  // stretching.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = sprite->PixelSize();
}

}  // namespace ts
