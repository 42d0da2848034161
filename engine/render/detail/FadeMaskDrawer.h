#pragma once
// Covers the screen through a mask picture: a pixel of the (stretched) grayscale mask is covered
// in `color` once Range exceeds its brightness (0..1), so the cover wipes in from the mask's dark
// parts to its light ones. Range 1 and above covers everything, 0 and below draws nothing (the
// drawer is switched off). Without a mask the screen is covered in `color` faded by Range.
// Drawers are drawn after every canvas, over everything, in creation order; they take no presses.
#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/IFade.h"
#include "engine/render/Sprite.h"

namespace ts {

class FadeMaskDrawer : public Component, public IFade {
 public:
  Asset<Sprite> mask;
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  float range = 0.0f;

  static void Describe(TypeBuilder<FadeMaskDrawer>& t);

  float Range() const override { return range; }
  void SetRange(float value) override { range = value; }

  // Whether anything is drawn: Range above 0.
  bool IsDrawing() const { return range > 0.0f; }
  // How many brightness levels (0..256) of the mask are covered at the current Range.
  int CoveredLevels() const;
};

}  // namespace ts
