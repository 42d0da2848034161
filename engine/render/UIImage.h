#pragma once
// A picture in a UI rectangle, stretched to fill it, tinted by `color`. Without a sprite it draws
// the rectangle in plain `color`. A fill method shows only a share (fillAmount) of the picture:
//   Horizontal  fillOrigin 0 from the left, 1 from the right
//   Vertical    fillOrigin 0 from the bottom, 1 from the top
//   Radial360   a sweep about the centre starting at fillOrigin 0 bottom, 1 right, 2 top, 3 left,
//               clockwise unless fillClockwise is false
// The whole rectangle takes presses (raycastTarget), whatever share is drawn.
#include <array>
#include <memory>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace ts {

enum class ImageFillMethod { None, Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageFillMethod> {
  static constexpr std::array<std::pair<ImageFillMethod, const char*>, 4> items{{
      {ImageFillMethod::None, "None"},
      {ImageFillMethod::Horizontal, "Horizontal"},
      {ImageFillMethod::Vertical, "Vertical"},
      {ImageFillMethod::Radial360, "Radial360"},
  }};
};

class UIImage : public Component {
 public:
  using FillMethod = ImageFillMethod;

  Asset<Sprite> sprite;
  Color color;
  ImageFillMethod fillMethod = ImageFillMethod::None;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // read through FillAmount(), which keeps it within 0..1
  bool fillClockwise = true;
  bool raycastTarget = true;

  static void Describe(TypeBuilder<UIImage>& t);

  void SetSprite(std::shared_ptr<const Sprite> s);
  void SetSprite(Asset<Sprite> s) { sprite = std::move(s); }
  const Sprite* GetSprite() const { return sprite.get(); }

  float FillAmount() const;
  void SetFillAmount(float amount);  // clamped to 0..1

  // Sizes the rectangle to the sprite's pixel size (anchors brought together at anchorMin).
  void SetNativeSize();
};

}  // namespace ts
