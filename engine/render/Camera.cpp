/*
 * Converts between world units and screen pixels. PixelsPerUnit derives one scale for both axes
 * from the screen size and fit mode, and the other conversions combine it with the object's
 * position. Nothing is cached here, so each call reads the fields again.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace ts {

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize)
      .Field("fitMode", &Camera::fitMode)
      .Field("designWidth", &Camera::designWidth)
      .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main(Engine& engine) {
  return engine.FindComponent<Camera>();
}

Vec2 Camera::ScreenSize() const {
  return ScreenSizeOf(GetEngine());
}

float Camera::PixelsPerUnit() const {
  // The floor keeps the division below from meeting a zero or negative size.
  const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  const Vec2 screen = ScreenSize();
  const float byHeight = screen.y / (2.0f * size);
  // On a 720x1440 screen with size 6.4 and width 7.2, height gives 1440 / 12.8 = 112.5 and width
  // 720 / 7.2 = 100, so Inside takes 100.
  if (fitMode == CameraFit::Inside && designWidth > 1e-6f)
    return std::fmin(byHeight, screen.x / designWidth);
  return byHeight;
}

Rect Camera::VisibleWorldRect() const {
  const Vec2 screen = ScreenSize();
  const float k = PixelsPerUnit();
  const Vec3 eye = Object().Position();
  const Vec2 size{screen.x / k, screen.y / k};
  return {eye.x - size.x * 0.5f, eye.y - size.y * 0.5f, size.x, size.y};
}

Affine2 Camera::WorldToScreen() const {
  const Vec2 screen = ScreenSize();
  const float k = PixelsPerUnit();
  const Vec3 eye = Object().Position();
  // World y runs up and screen y down, hence -k; the offsets put the eye at the screen's centre.
  return {k, 0.0f, 0.0f, -k, screen.x * 0.5f - eye.x * k, screen.y * 0.5f + eye.y * k};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 s = WorldToScreen().Apply(world.XY());
  return {s, world.z - Object().Position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 size = ScreenSize();
  const float k = PixelsPerUnit();
  const Vec3 eye = Object().Position();
  // Undoes WorldToScreenPoint, which subtracts the eye's z where this adds it.
  return {eye.x + (screen.x - size.x * 0.5f) / k, eye.y + (size.y * 0.5f - screen.y) / k,
          eye.z + screen.z};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  return {ScreenToWorldPoint({screen.x, screen.y, 0.0f}), {0.0f, 0.0f, 1.0f}};
}

}  // namespace ts
