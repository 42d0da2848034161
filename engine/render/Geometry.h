#pragma once
// Plane geometry of the drawing layer: axis-aligned rectangles and affine maps between the frames
// of the world, of UI rectangles and of the screen.
#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace ts {

// An axis-aligned rectangle: its minimum corner (x, y) and its size. In a y-up frame (world, UI)
// the minimum corner is the bottom-left; in screen pixels (y down) it is the top-left.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open on the maximum edges, so that neighbouring rectangles share no point.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// p' = (a x + c y + tx, b x + d y + ty): the columns (a, b) and (c, d) are where the unit axes
// of the source frame land.
struct Affine2 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Counter-clockwise in a y-up frame.
  static Affine2 Rotation(float degrees) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Translation * rotation * scale: how an object's local frame sits in its parent's.
  static Affine2 Placement(Vec2 position, float degrees, Vec2 scale) {
    return Translation(position) * Rotation(degrees) * Scaling(scale);
  }

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 XAxis() const { return {a, b}; }
  constexpr Vec2 YAxis() const { return {c, d}; }
  constexpr float Determinant() const { return a * d - b * c; }

  // (this * o) applies o first.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // False for a map that squashes the plane (a zero scale somewhere).
  bool Invert(Affine2& out) const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    return true;
  }

  std::array<Vec2, 4> Corners(const Rect& r) const {
    return {Apply({r.x, r.y}), Apply({r.x + r.width, r.y}), Apply({r.x + r.width, r.y + r.height}),
            Apply({r.x, r.y + r.height})};
  }
  // The axis-aligned bounds of a mapped rectangle.
  Rect Bounds(const Rect& r) const {
    const auto c4 = Corners(r);
    Vec2 lo = c4[0], hi = c4[0];
    for (const Vec2& p : c4) {
      lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
      hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

}  // namespace ts
