#pragma once
// The timer bomb's display on the front canvas: it stands over the bomb and shows the seconds
// left, rounded down, plus one; it goes when the bomb goes off.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ts {
class Canvas;
class RectTransform;
class UIText;
}  // namespace ts

namespace ts::game {

class BombBlock_TimerAction;

class BombTimer : public Component {
 public:
  void Init(GameObject& target);
  void OnFrame() override;
  static void Describe(TypeBuilder<BombTimer>& t);

 private:
  void UpdatePosition();
  void UpdateTime();

  Vec3 offset{0.0f, 0.0f, 0.0f};
  Ref<Canvas> canvas;
  Ref<RectTransform> rectTransform;
  Ref<GameObject> target;
  Ref<BombBlock_TimerAction> targetBombBlockAction;
  Ref<UIText> timeText;
  bool isInit = false;
};

}  // namespace ts::game
