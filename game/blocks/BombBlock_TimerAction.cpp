/*
 * Runs a bomb's countdown by adding up frame times. OnStart makes the display and arms the count
 * through isInit; OnFrame then either plays a tick or, past the limit, calls Explosion, which
 * shows the burst and schedules End_Explosion. The display reads time, the limit and isExplosioned
 * from here.
 */
#include "game/blocks/BombBlock_TimerAction.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/blocks/BombTimer.h"
#include "game/blocks/ExplosionAnswer.h"

namespace ts::game {

void BombBlock_TimerAction::Describe(TypeBuilder<BombBlock_TimerAction>& t) {
  t.Field("ExplosionObj", &BombBlock_TimerAction::ExplosionObj)
      .Field("EffectObj", &BombBlock_TimerAction::EffectObj)
      .Field("TimerPrefab", &BombBlock_TimerAction::TimerPrefab)
      .State("isExplosioned", &BombBlock_TimerAction::isExplosioned)
      .State("time", &BombBlock_TimerAction::time)
      .State("lastTime", &BombBlock_TimerAction::lastTime)
      .State("LimitTime", &BombBlock_TimerAction::LimitTime)
      .State("isInit", &BombBlock_TimerAction::isInit)
      .Operation("End_Explosion", &BombBlock_TimerAction::End_Explosion);
}

void BombBlock_TimerAction::OnStart() {
  // A bomb held under the pick-and-drop controller is a picture of one, not a bomb in play.
  if (const GameObject* parent = Object().Parent();
      parent && parent->Name() == "Predicate_and_Drop")
    return;
  Engine& engine = GetEngine();
  GameObject* canvas = engine.FindObject("FrontCanvas");
  if (const ObjectTemplate* prefab = TimerPrefab.get()) {
    GameObject& display = Instantiate(engine, *prefab, canvas, false);
    if (auto* shown = display.GetComponent<BombTimer>()) shown->Init(Object());
  }
  // Set even without a display prefab, so the bomb still counts. The held picture returns before
  // this line, which leaves OnFrame idle for it.
  isInit = true;
}

void BombBlock_TimerAction::OnFrame() {
  if (!isInit || isExplosioned) return;
  time += GetEngine().DeltaTime();
  // Strictly past the limit: a frame ending at exactly 20.0 still ticks, and the next one
  // explodes. A step from 2.98 to 3.01 ticks because the whole part goes from 2 to 3; one from
  // 3.01 to 3.03 does not.
  if (time > LimitTime) {
    Explosion();
  } else if (std::trunc(time) > std::trunc(lastTime)) {
    AudioManager::instance()->PlaySE("count_SE", 0);  // one tick however many seconds a frame spans
  }
  // Updated after the comparison, which needs the previous frame's time.
  lastTime = time;
}

void BombBlock_TimerAction::Explosion() {
  if (isExplosioned) return;
  AnswerExplosion(GetEngine());
  if (auto* renderer = Object().GetComponent<SpriteRenderer>())
    renderer->SetSprite(std::shared_ptr<const Sprite>());
  if (GameObject* shadow = Object().FindChild("Shadow")) shadow->SetActive(false);
  if (GameObject* burst = ExplosionObj.Get()) burst->SetActive(true);
  if (GameObject* effect = EffectObj.Get()) effect->SetActive(false);
  isExplosioned = true;
  // The string must match the operation name registered in Describe, so rename the two together.
  Invoke("End_Explosion", 1.0f);
}

void BombBlock_TimerAction::End_Explosion() {
  Object().SetActive(false);
}

}  // namespace ts::game
