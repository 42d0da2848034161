#pragma once
// An orthographic camera looking along +z from its object's position (typically z = -10). The
// camera does not turn: its object's rotation is ignored.
//
// Fit: with fitMode Height it shows orthographicSize world units above and below its centre, so
// a screen of height H pixels draws H / (2 * orthographicSize) pixels per world unit. With
// fitMode Inside the design area (designWidth wide, 2 * orthographicSize high) is always whole
// on screen: the tighter of the two axes decides the scale, and the other axis shows more of the
// world beyond the design area (above and below on a tall phone, beside it on a wide screen).
//
// Screen points are logical pixels, origin top-left, y down; a screen point's z is the distance
// in front of the camera.
#include <array>
#include <utility>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace ts {

class Engine;

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

enum class CameraFit { Height, Inside };

template <>
struct EnumNames<CameraFit> {
  static constexpr std::array<std::pair<CameraFit, const char*>, 2> items{{
      {CameraFit::Height, "Height"},
      {CameraFit::Inside, "Inside"},
  }};
};

class Camera : public Component {
 public:
  static constexpr float kDefaultOrthographicSize = 6.4f;  // 12.8 units on the 1280-pixel reference
  static constexpr float kDefaultDesignWidth = 7.2f;       // 7.2 units on the 720-pixel reference

  float orthographicSize = kDefaultOrthographicSize;
  CameraFit fitMode = CameraFit::Height;
  float designWidth = kDefaultDesignWidth;
  Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

  static void Describe(TypeBuilder<Camera>& t);

  // The first active camera in creation order; null when there is none.
  static Camera* Main(Engine& engine);

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The ray through a screen point: from the camera's plane, straight along +z.
  Ray ScreenPointToRay(Vec3 screen) const;

  // Screen pixels per world unit on the current screen.
  float PixelsPerUnit() const;
  // World x, y to screen pixels.
  Affine2 WorldToScreen() const;
  // The part of the world the screen shows, in world units (x, y is the bottom-left corner).
  Rect VisibleWorldRect() const;

 private:
  Vec2 ScreenSize() const;
};

}  // namespace ts
