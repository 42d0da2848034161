/*
 * Works out which part of the unit square a partial fill shows. Straight fills give a rectangle
 * against one side; a radial fill gives a fan of points around the centre, built from the places
 * where its rays cross the square's outline.
 */
#include "engine/render/detail/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace ts {
namespace {

constexpr Rect kUnit{0.0f, 0.0f, 1.0f, 1.0f};

// Where a ray from the centre at `degrees` (counter-clockwise from +u) leaves the unit square.
Vec2 EdgePoint(float degrees) {
  const float r = degrees * kDegToRad;
  const float dx = std::cos(r), dy = std::sin(r);
  // tx and ty are the distances to the vertical and the horizontal sides, and the nearer one is
  // hit first. A ray parallel to a side gets a huge distance instead of a division by zero.
  const float tx = std::fabs(dx) > 1e-6f ? 0.5f / std::fabs(dx) : 1e9f;
  const float ty = std::fabs(dy) > 1e-6f ? 0.5f / std::fabs(dy) : 1e9f;
  const float t = std::min(tx, ty);
  return {std::clamp(0.5f + dx * t, 0.0f, 1.0f), std::clamp(0.5f + dy * t, 0.0f, 1.0f)};
}

FillShape Radial(int origin, float amount, bool clockwise) {
  // Start directions: bottom, right, top, left.
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
  FillShape shape;
  shape.kind = FillShape::Kind::Polygon;
  shape.polygon.push_back({0.5f, 0.5f});
  shape.polygon.push_back(EdgePoint(start));
  // The square's corners sit at 45 + 90k degrees; every corner passed adds a point.
  const float step = clockwise ? -90.0f : 90.0f;
  // Finds the first corner in the direction of the sweep. Clockwise from -90 it is -135, so an
  // amount of 0.25 gives the centre, (0.5, 0), (0, 0) and (0, 0.5).
  float corner = clockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                           : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
  if (corner == start) corner += step;
  for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += step)
    shape.polygon.push_back(EdgePoint(corner));
  shape.polygon.push_back(EdgePoint(start + sweep));
  return shape;
}

}  // namespace

FillShape ComputeFill(ImageFillMethod method, int origin, float amount, bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  FillShape shape;
  // A full radial fill also ends here, as a plain rectangle.
  if (method == ImageFillMethod::None || amount >= 1.0f) {
    shape.kind = FillShape::Kind::Rectangle;
    shape.rectangle = kUnit;
    return shape;
  }
  if (amount <= 0.0f) return shape;
  shape.kind = FillShape::Kind::Rectangle;
  switch (method) {
    case ImageFillMethod::Horizontal:
      // Origin 1 fills from the right: an amount of 0.25 shows u from 0.75 to 1.
      shape.rectangle =
          origin == 1 ? Rect{1.0f - amount, 0.0f, amount, 1.0f} : Rect{0.0f, 0.0f, amount, 1.0f};
      break;
    case ImageFillMethod::Vertical:
      shape.rectangle =
          origin == 1 ? Rect{0.0f, 1.0f - amount, 1.0f, amount} : Rect{0.0f, 0.0f, 1.0f, amount};
      break;
    case ImageFillMethod::Radial360:
      return Radial(origin, amount, clockwise);
    case ImageFillMethod::None:
      break;
  }
  return shape;
}

}  // namespace ts
