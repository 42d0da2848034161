#pragma once
// The rectangle of a UI object on its canvas. The object's local position (x, y) is the anchored
// position: the offset of the pivot from the anchor point. The anchors are fractions of the
// parent's rectangle; the size is the anchors' span of the parent plus sizeDelta. The object's
// local scale and rotation turn and scale the rectangle about its pivot.
#include <array>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace ts {

class Camera;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100.0f, 100.0f};

  static void Describe(TypeBuilder<RectTransform>& t);

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);  // keeps the local z

  // Layout on the canvas. An object that is not under a canvas has the rectangle of sizeDelta
  // around its pivot, in canvas units that map to nothing on screen (identity maps).
  Rect LocalRect() const;  // in its own frame: the pivot at the origin
  Vec2 Size() const { return LocalRect().Size(); }
  Affine2 LocalToScreen() const;
  // The corners on screen: bottom-left, bottom-right, top-right, top-left of the rectangle.
  std::array<Vec2, 4> ScreenCorners() const;
  // Bounds on screen, in pixels: x, y is the top-left corner.
  Rect ScreenRect() const;
  // Bounds in the canvas's own units: origin at the canvas centre, y up.
  Rect WorldRect() const;
  // The rectangle's centre in screen pixels.
  Vec2 ScreenCenter() const;
  bool IsOnCanvas() const;
};

// Converts a screen point (pixels, origin top-left) into the rectangle's own frame (canvas units
// from its pivot, y up). The canvases are screen-space overlays, so `cam` is not needed and is
// ignored. False when the rectangle is not on a canvas or is scaled to nothing.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* cam, Vec2& localOut);

}  // namespace ts
