#include "game/blocks/DeadArea.h"

#include "engine/assets/Registry.h"
#include "engine/physics/Collider.h"
#include "game/core/StageData.h"

namespace ts::game {

void DeadArea::Describe(TypeBuilder<DeadArea>& t) {
  t.Field("checkBlockTag", &DeadArea::checkBlockTag);
}

void DeadArea::OnTriggerEnter(Collider& other) {
  GameObject& fallen = other.Object();
  if (fallen.Tag() != checkBlockTag) return;
  StageData::instance()->isDead = true;
  fallen.SetActive(false);
}

}  // namespace ts::game
