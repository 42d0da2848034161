#include "engine/render/UIPointer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "engine/render/UITree.h"

namespace ts {
namespace {

bool TakesPresses(const GameObject& o) {
  if (const UIImage* image = o.GetComponent<UIImage>(); image && image->raycastTarget && image->IsActiveAndEnabled())
    return true;
  const UIText* text = o.GetComponent<UIText>();
  return text && text->raycastTarget && text->IsActiveAndEnabled();
}

bool Covers(const UIPlacement& placement, Vec2 screenPoint) {
  Affine2 fromScreen;
  if (!placement.toScreen.Invert(fromScreen)) return false;
  return placement.rect.Contains(fromScreen.Apply(screenPoint));
}

}  // namespace

GameObject* TopmostUIElementAt(const Engine& engine, Vec2 screenPoint) {
  GameObject* top = nullptr;
  for (const Canvas* canvas : CanvasesInDrawOrder(engine)) {
    VisitCanvas(*canvas, [&](GameObject& o, const UIPlacement& placement) {
      if (TakesPresses(o) && Covers(placement, screenPoint)) top = &o;
    });
  }
  return top;
}

bool DeliverPress(const Engine& engine, Vec2 screenPoint) {
  GameObject* hit = TopmostUIElementAt(engine, screenPoint);
  if (!hit) return false;
  if (UIButton* button = hit->GetComponentInParent<UIButton>()) button->Press();
  return true;
}

std::optional<Vec2> PressOfFrame(const Input& input) {
  if (input.TouchCount() > 0) {
    const Touch first = input.GetTouch(0);
    if (first.phase == TouchPhase::Began) return first.position;
    return std::nullopt;
  }
  if (input.GetMouseButtonDown(0)) return input.MousePosition();
  return std::nullopt;
}

}  // namespace ts
