#include "game/persistence/StatusListGrowth.h"

#include "game/persistence/LocalSaveData.h"

namespace ts::game {

bool GrowStatusesToStageList(std::vector<std::int32_t>& statuses, std::size_t stageSlots) {
  const std::size_t old = statuses.size();
  if (old >= stageSlots) return false;
  statuses.resize(stageSlots, BLOCK_LOCKED);
  // Slot 0 is no stage: a list that held no stage at all opens stage 1, as a first run does.
  const bool roadOpen = old <= 1 || statuses[old - 1] == BLOCK_CLEARED;
  const std::size_t firstNew = old <= 1 ? 1 : old;
  if (roadOpen && firstNew < stageSlots) statuses[firstNew] = BLOCK_OPEN;
  return true;
}

}  // namespace ts::game
