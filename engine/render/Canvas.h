#pragma once
// A screen-space canvas: its objects' rectangles are laid out in canvas units and drawn over the
// world, after every sprite. Canvases are drawn by sortingOrder, then creation order; a canvas
// placed under another canvas is part of that canvas's tree.
//
// Scaling: the content is authored for referenceResolution (720x1280 portrait). The scale factor
// (screen pixels per canvas unit) comes from screenMatchMode:
//   MatchWidthOrHeight (the default): blends, in log space, the width ratio (matchWidthOrHeight
//     0, the default) and the height ratio (1);
//   Expand: the smaller of the two ratios, so the whole reference area is on every screen, matched
//     by width on a tall screen and by height on a wide one, with more room on the other axis
//     (the same fit as a camera with fitMode Inside over the same design area);
//   Shrink: the larger ratio; the reference area covers the screen and may be cut.
//
// The canvas's own rectangle is the whole screen (its RectTransform fields, if any, are not used):
// size = screen / scale factor, pivot at its centre.
#include <array>
#include <utility>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Geometry.h"
#include "engine/render/Screen.h"

namespace ts {

class GameObject;

enum class CanvasMatch { MatchWidthOrHeight, Expand, Shrink };

template <>
struct EnumNames<CanvasMatch> {
  static constexpr std::array<std::pair<CanvasMatch, const char*>, 3> items{{
      {CanvasMatch::MatchWidthOrHeight, "MatchWidthOrHeight"},
      {CanvasMatch::Expand, "Expand"},
      {CanvasMatch::Shrink, "Shrink"},
  }};
};

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vec2 referenceResolution = kReferenceScreenSize;
  CanvasMatch screenMatchMode = CanvasMatch::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;

  static void Describe(TypeBuilder<Canvas>& t);

  // The canvas an object is drawn on: the topmost canvas on it or above it; null when none.
  static Canvas* Of(const GameObject& object);

  // Screen pixels per canvas unit on a screen of the given size (default: the current screen).
  float ScaleFactor() const;
  float ScaleFactorFor(Vec2 screen) const;
  // The canvas's rectangle in canvas units, centred on its own origin.
  Rect LocalRect() const;
  // Canvas units (origin at the canvas centre, y up) to screen pixels.
  Affine2 CanvasToScreen() const;
};

}  // namespace ts
