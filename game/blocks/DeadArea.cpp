#include "game/blocks/DeadArea.h"

#include "engine/assets/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/CameraShake.h"
#include "game/core/StageData.h"

namespace ts::game {

void DeadArea::Describe(TypeBuilder<DeadArea>& t) {
  t.Field("checkBlockTag", &DeadArea::checkBlockTag);
}

void DeadArea::OnTriggerEnter(Collider& other) {
  GameObject& fallen = other.Object();
  if (fallen.Tag() != checkBlockTag) return;
  StageData* data = StageData::instance();
  // The first fall ends the play: the camera answers it while the play goes on for a beat
  // before the game-over window enters (its WindowEnter delay).
  if (!data->isDead) ShakeCamera(GetEngine(), {0.12f, 0.08f}, 0.35f);
  data->isDead = true;
  fallen.SetActive(false);
}

}  // namespace ts::game
