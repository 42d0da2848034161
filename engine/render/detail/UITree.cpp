/*
 * Turns the hierarchy under a canvas into placements by composing each object's local frame onto
 * its parent's, starting from the canvas. The tree walk and the single-object lookup share
 * ChildPlacement, so they differ only where the walk adds a pressed look. Nothing is cached: each
 * call works from the current state.
 */
#include "engine/render/detail/UITree.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/detail/UIButton.h"

namespace ts {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The shrink is multiplied on the right, so it acts in the button's own frame before the existing
// transforms. The rectangle keeps its size, and children inherit the look through the matrices and
// tint. At scale 0.94 about a centre of x = 50, an edge at 100 lands on 97.
UIPlacement WithPressedLook(UIPlacement p, const UIButton& button) {
  const Vec2 centre = p.rect.Center();
  const Affine2 shrink = Affine2::Translation(centre) *
                         Affine2::Scaling({button.pressedScale, button.pressedScale}) *
                         Affine2::Translation(centre * -1.0f);
  p.toCanvas = p.toCanvas * shrink;
  p.toScreen = p.toScreen * shrink;
  p.tint = Times(p.tint, button.pressedTint);
  return p;
}

void VisitBelow(GameObject& object, const UIPlacement& placement,
                const std::function<void(GameObject&, const UIPlacement&)>& visit, bool asDrawn) {
  visit(object, placement);
  // Copied: a visitor may change the hierarchy.
  const std::vector<GameObject*> children = object.Children();
  for (GameObject* child : children) {
    // Skipping an inactive child skips its whole subtree.
    if (!child->ActiveInHierarchy()) continue;
    UIPlacement p = ChildPlacement(placement, *child);
    if (asDrawn)
      if (const UIButton* b = child->GetComponent<UIButton>(); b && b->IsPressedLook())
        p = WithPressedLook(p, *b);
    VisitBelow(*child, p, visit, asDrawn);
  }
}

}  // namespace

UIPlacement CanvasPlacement(const Canvas& canvas) {
  return {Affine2{}, canvas.CanvasToScreen(), canvas.LocalRect(), Color{}};
}

UIPlacement ChildPlacement(const UIPlacement& parent, const GameObject& child) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  if (!rt) return parent;
  const Rect& p = parent.rect;
  const Vec2 anchorSpan = rt->anchorMax - rt->anchorMin;
  const Vec2 size = Mul(p.Size(), anchorSpan) + rt->sizeDelta;
  // With a parent spanning x from -100 to 100, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the
  // width is 180, the anchor point is 0 and the rectangle runs from -90 to 90.
  const Vec2 anchorPoint = p.Min() + Mul(p.Size(), rt->anchorMin + Mul(anchorSpan, rt->pivot));
  const Vec3 scale = child.LocalScale();
  const Affine2 local = Affine2::Placement(anchorPoint + rt->AnchoredPosition(),
                                           child.LocalRotation(), {scale.x, scale.y});
  UIPlacement out;
  out.toCanvas = parent.toCanvas * local;
  out.toScreen = parent.toScreen * local;
  out.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  out.tint = parent.tint;
  return out;
}

std::optional<UIPlacement> PlacementOf(const GameObject& object) {
  const Canvas* canvas = Canvas::Of(object);
  if (!canvas) return std::nullopt;
  // The chain from the canvas's object down to this one.
  std::vector<const GameObject*> chain;
  // The canvas's own object leaves the chain empty and so gets the canvas's placement.
  for (const GameObject* o = &object; o != &canvas->Object(); o = o->Parent()) chain.push_back(o);
  UIPlacement placement = CanvasPlacement(*canvas);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    placement = ChildPlacement(placement, **it);
  return placement;
}

std::vector<Canvas*> CanvasesInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.FindComponents<Canvas>())
    if (Canvas::Of(c->Object()) == c) roots.push_back(c);
  // The stable sort keeps canvases of equal sortingOrder in the order FindComponents gave them.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

void VisitCanvas(const Canvas& canvas,
                 const std::function<void(GameObject&, const UIPlacement&)>& visit, bool asDrawn) {
  if (!canvas.Object().ActiveInHierarchy()) return;
  VisitBelow(canvas.Object(), CanvasPlacement(canvas), visit, asDrawn);
}

}  // namespace ts
