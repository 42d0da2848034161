/*
 * Resets the progress before asking for the title, which is therefore requested with the reset
 * already done.
 */
#include "game/debug/ResetSaveData.h"

#include "game/debug/TitleLanding.h"
#include "game/persistence/SaveDataCtrl.h"

namespace ts::game {

void ResetSaveData::Excute() {
  SaveDataCtrl::instance()->Excute_Reset();
  LoadTitleAlone(GetEngine());
}

}  // namespace ts::game
