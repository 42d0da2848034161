#pragma once
// Which share of an image a fill shows, in the image's unit square (u right, v up, 0..1).
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"
#include "engine/render/UIImage.h"

namespace ts {

struct FillShape {
  enum class Kind { Nothing, Rectangle, Polygon };
  Kind kind = Kind::Nothing;
  Rect rectangle;             // Kind::Rectangle: the shown part of the unit square
  std::vector<Vec2> polygon;  // Kind::Polygon: a fan of triangles around polygon[0], the centre
};

// The shown part for a fill method, origin, amount (clamped to 0..1) and direction. Method None,
// or any amount of 1 for a straight fill, shows the whole square.
FillShape ComputeFill(ImageFillMethod method, int origin, float amount, bool clockwise);

}  // namespace ts
