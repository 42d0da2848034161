/*
 * Answers where a UI object's rectangle lies: in its own frame, on the canvas or on screen. Each
 * query asks for the placement again and stores nothing here. The geometry getters go through
 * PlacementOrAlone, so they have an answer even off a canvas; IsOnCanvas and the screen-to-local
 * conversion ask PlacementOf directly, because they must tell the two cases apart.
 */
#include "engine/render/RectTransform.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/render/detail/UITree.h"

namespace ts {
namespace {

UIPlacement PlacementOrAlone(const RectTransform& rt) {
  if (auto p = PlacementOf(rt.Object())) return *p;
  // The default pivot (0.5, 0.5) and sizeDelta (100, 100) give {-50, -50, 100, 100}.
  return {
      Affine2{},
      Affine2{},
      {-rt.pivot.x * rt.sizeDelta.x, -rt.pivot.y * rt.sizeDelta.y, rt.sizeDelta.x, rt.sizeDelta.y},
      Color{}};
}

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

Vec2 RectTransform::AnchoredPosition() const {
  return Object().LocalPosition().XY();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  Object().SetLocalPosition({position, Object().LocalPosition().z});
}

Rect RectTransform::LocalRect() const {
  return PlacementOrAlone(*this).rect;
}

Affine2 RectTransform::LocalToScreen() const {
  return PlacementOrAlone(*this).toScreen;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  const UIPlacement p = PlacementOrAlone(*this);
  return p.toScreen.Corners(p.rect);
}

Rect RectTransform::ScreenRect() const {
  const UIPlacement p = PlacementOrAlone(*this);
  // The bounds are upright: a 100 by 100 rectangle turned 45 degrees at scale 1 spans about 141
  // each way.
  return p.toScreen.Bounds(p.rect);
}

Rect RectTransform::WorldRect() const {
  const UIPlacement p = PlacementOrAlone(*this);
  return p.toCanvas.Bounds(p.rect);
}

Vec2 RectTransform::ScreenCenter() const {
  const UIPlacement p = PlacementOrAlone(*this);
  return p.toScreen.Apply(p.rect.Center());
}

bool RectTransform::IsOnCanvas() const {
  return PlacementOf(Object()).has_value();
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                        const Camera* /*cam*/, Vec2& localOut) {
  const auto placement = PlacementOf(rect.Object());
  if (!placement) return false;
  Affine2 fromScreen;
  // Both failures return before localOut is written, so the caller's value stays as it was.
  if (!placement->toScreen.Invert(fromScreen)) return false;
  localOut = fromScreen.Apply(screenPoint);
  return true;
}

}  // namespace ts
