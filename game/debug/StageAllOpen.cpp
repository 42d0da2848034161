/*
 * Rewrites the statuses in place through a reference to the in-memory save, then asks for the
 * title.
 */
#include "game/debug/StageAllOpen.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "game/debug/TitleLanding.h"
#include "game/persistence/LocalSaveData.h"
#include "game/persistence/SaveDataCtrl.h"

namespace ts::game {

void StageAllOpen::Describe(TypeBuilder<StageAllOpen>& t) {
  t.Operation("Excute", &StageAllOpen::Excute);
}

void StageAllOpen::Excute() {
  auto& statuses = SaveDataCtrl::instance()->localSaveData.BlockStatuses;
  // The list keeps its length, so an empty one stays empty.
  std::fill(statuses.begin(), statuses.end(), BLOCK_OPEN);
  LoadTitleAlone(GetEngine());
}

}  // namespace ts::game
