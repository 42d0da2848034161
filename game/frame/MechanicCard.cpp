/*
 * Checks the opened stage's saved status once, at start, and hides the card through the same
 * Dismiss that the button uses.
 */
#include "game/frame/MechanicCard.h"

#include <cstddef>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "game/core/SharedState.h"
#include "game/persistence/LocalSaveData.h"
#include "game/persistence/SaveDataCtrl.h"

namespace ts::game {

void MechanicCard::Describe(TypeBuilder<MechanicCard>& t) {
  t.Operation("Dismiss", &MechanicCard::Dismiss);
}

void MechanicCard::OnStart() {
  // A player who has cleared the stage knows what it taught.
  const auto* save = SaveDataCtrl::instance();
  const auto* share = ShareData::instance();
  // Without the save or the shared stage number the card stays up.
  if (!save || !share) return;
  const auto& statuses = save->localSaveData.BlockStatuses;
  const auto n = static_cast<std::size_t>(share->OpenStageNum);
  // A stage number that is negative or past the end of the list reads no status, and the card
  // stays.
  if (share->OpenStageNum >= 0 && n < statuses.size() && statuses[n] == BLOCK_CLEARED) Dismiss();
}

void MechanicCard::Dismiss() {
  Object().SetActive(false);
}

}  // namespace ts::game
