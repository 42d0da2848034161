#pragma once
// The impact bomb: it goes off when it meets a block faster than limitSpeed, shows its explosion
// for a second and then leaves play. Its gauge, made on the front canvas when the bomb comes
// into play, shows how hard the last blow was.
#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ts {
struct ObjectTemplate;
}

namespace ts::game {

class BombBlockAction : public Component {
 public:
  Ref<GameObject> Explosion;
  Asset<ObjectTemplate> GuagePrefab;
  bool isExplosioned = false;

  float GetMagnitude() const { return magnitude; }
  void SetMagnitude(float val) { magnitude = val; }

  void OnStart() override;
  void OnContactBegin(const Collision& collision) override;
  static void Describe(TypeBuilder<BombBlockAction>& t);

 private:
  void Explode();
  Task RateAction(float maxTime);

  float limitSpeed = 5.0f;
  float magnitude = 0.0f;  // speed of the last blow by a block; the gauge clears it
  Ref<GameObject> guageUI;
};

}  // namespace ts::game
