#pragma once
// The impact bomb's gauge on the front canvas: it stands over the bomb while the bomb is whole
// and fills its bar by the speed of the last blow (full at 5), falling back to empty about a
// second after the last fill.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ts {
class Canvas;
class RectTransform;
class UIImage;
}  // namespace ts

namespace ts::game {

class BombBlockAction;

class BombGauge : public Component {
 public:
  void Init(GameObject& target);
  void onGuageAnimation(float alpha);
  void OnFrame() override;
  static void Describe(TypeBuilder<BombGauge>& t);

 private:
  void UpdatePosition();
  void UpdateGuage();
  void StartGuageAnimation(float toMagnitude);
  void ResetGuageAnimation();
  float CurrentFill() const;

  Vec3 offset{0.3f, 0.3f, 0.0f};
  Ref<Canvas> canvas;
  Ref<RectTransform> rectTransform;
  Ref<GameObject> target;
  Ref<BombBlockAction> targetBombBlockAction;
  Ref<UIImage> guageImage;
  float oldMagnitude = 0.0f;
  float newMagnitude = 0.0f;
  float timer = 0.0f;
  bool isInit = false;
};

}  // namespace ts::game
