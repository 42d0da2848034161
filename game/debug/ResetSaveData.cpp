/*
 * Runs the reset first and asks for the title second, so the load is requested only after the
 * reset call has returned.
 */
#include "game/debug/ResetSaveData.h"

#include "engine/assets/Registry.h"
#include "game/debug/TitleLanding.h"
#include "game/persistence/SaveDataCtrl.h"

namespace ts::game {

void ResetSaveData::Describe(TypeBuilder<ResetSaveData>& t) {
  t.Operation("Excute", &ResetSaveData::Excute);
}

void ResetSaveData::Excute() {
  SaveDataCtrl::instance()->Excute_Reset();
  LoadTitleAlone(GetEngine());
}

}  // namespace ts::game
