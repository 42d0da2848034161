#pragma once
// Layout of the objects of a canvas. Each UI object has a frame with its origin at its
// RectTransform's pivot (canvas units, y up) and a rectangle in that frame. A child's rectangle
// is laid out in its parent's: an object without a RectTransform takes its parent's frame and
// rectangle unchanged.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"

namespace ts {

class Canvas;
class Engine;
class GameObject;

struct UIPlacement {
  Affine2 toCanvas;  // own frame -> canvas units (origin at the canvas centre)
  Affine2 toScreen;  // own frame -> screen pixels (origin top-left, y down)
  Rect rect;         // the object's rectangle in its own frame
  Color tint;        // multiplied into what the object draws (a pressed button darkens its tree)
};

// The canvas's own placement: the whole screen.
UIPlacement CanvasPlacement(const Canvas& canvas);
// A child's placement inside its parent's.
UIPlacement ChildPlacement(const UIPlacement& parent, const GameObject& child);
// An object's placement on its canvas; none when it is not under a canvas.
std::optional<UIPlacement> PlacementOf(const GameObject& object);

// The active, enabled canvases that are not under another canvas, in drawing order.
std::vector<Canvas*> CanvasesInDrawOrder(const Engine& engine);

// Visits the canvas's object and every active object below it in drawing order: parents before
// their children, earlier siblings before later ones (so later ones are drawn on top). With
// `asDrawn`, a pressed button and everything below it take the button's pressed look (smaller
// about its centre, tinted); presses are found on the placement without it, so the look never
// moves a button's edge under a finger.
void VisitCanvas(const Canvas& canvas,
                 const std::function<void(GameObject&, const UIPlacement&)>& visit,
                 bool asDrawn = false);

}  // namespace ts
