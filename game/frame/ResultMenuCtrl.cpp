#include "game/frame/ResultMenuCtrl.h"

namespace ts::game {

void ResultMenuCtrl::Excute() { Log::Info("call excute"); }

}  // namespace ts::game
