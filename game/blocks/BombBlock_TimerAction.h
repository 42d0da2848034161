#pragma once
// The timer bomb: from the moment it comes into play it counts LimitTime seconds, ticking at
// each whole second, then goes off, shows its explosion for a second and leaves play. Its
// display on the front canvas shows the seconds left.
#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {
struct ObjectTemplate;
}

namespace ts::game {

class BombBlock_TimerAction : public Component {
 public:
  Ref<GameObject> ExplosionObj;
  Ref<GameObject> EffectObj;
  Asset<ObjectTemplate> TimerPrefab;
  bool isExplosioned = false;
  float time = 0.0f;

  float GetLimitTime() const { return LimitTime; }
  void End_Explosion();

  void OnStart() override;
  void OnFrame() override;
  static void Describe(TypeBuilder<BombBlock_TimerAction>& t);

 private:
  void Explosion();

  float lastTime = 0.0f;
  float LimitTime = 20.0f;
  bool isInit = false;
};

}  // namespace ts::game
