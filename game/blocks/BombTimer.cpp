/*
 * Keeps a countdown text over a timer bomb by reading the bomb's time each frame; it holds no
 * clock of its own. Init gathers the references and draws once, and OnFrame then repeats the
 * placing and the text until the bomb is gone or has exploded, when the display destroys itself.
 */
#include "game/blocks/BombTimer.h"

#include <cmath>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIText.h"
#include "game/blocks/BombBlock_TimerAction.h"
#include "game/blocks/CanvasFollow.h"

namespace ts::game {

void BombTimer::Describe(TypeBuilder<BombTimer>& t) {
  t.State("offset", &BombTimer::offset)
      .State("target", &BombTimer::target)
      .State("isInit", &BombTimer::isInit)
      .StateFn("text", [](const BombTimer& b) {
        const UIText* text = b.timeText.Get();
        return text ? text->text : std::string();
      });
}

void BombTimer::Init(GameObject& bomb) {
  target = bomb;
  targetBombBlockAction = bomb.GetComponent<BombBlock_TimerAction>();
  rectTransform = Object().GetComponent<RectTransform>();
  GameObject* front = GetEngine().FindObject("FrontCanvas");
  canvas = front ? front->GetComponent<Canvas>() : nullptr;
  GameObject* digits = Object().FindChild("Timer");
  timeText = digits ? digits->GetComponent<UIText>() : nullptr;
  // Must be set before the direct call below, because OnFrame returns at once without it.
  isInit = true;
  OnFrame();  // right from the frame in which the display is made
}

void BombTimer::OnFrame() {
  if (!isInit) return;
  BombBlock_TimerAction* bomb = targetBombBlockAction.Get();
  // The flag is tested as well because an exploded bomb still exists while its burst is shown.
  if (!bomb || bomb->isExplosioned) {
    GetEngine().Destroy(Object());
    return;
  }
  UpdatePosition();
  UpdateTime();
}

void BombTimer::UpdatePosition() {
  if (const GameObject* bomb = target.Get())
    PlaceOverWorldPoint(Object(), canvas.Get(), bomb->Position() + offset);
}

void BombTimer::UpdateTime() {
  const BombBlock_TimerAction& bomb = *targetBombBlockAction.Get();
  // With a limit of 20, time 0 gives 21, time 0.5 gives 19 + 1 = 20, and time 19.5 gives 0 + 1 =
  // 1.
  const int left = static_cast<int>(std::floor(bomb.GetLimitTime() - bomb.time)) + 1;
  if (UIText* text = timeText.Get()) text->text = std::to_string(left);
}

}  // namespace ts::game
