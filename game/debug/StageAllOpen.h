#pragma once
// The overlay's "Open all stages": every stage of the progress in memory becomes open (cleared
// ones and slot 0 too) and the title screen is loaded. Nothing is saved: the change reaches the
// file with the next save (a stage clear) and is lost if the program ends first.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts::game {

class StageAllOpen : public Component {
 public:
  void Excute();
  static void Describe(TypeBuilder<StageAllOpen>& t);
};

}  // namespace ts::game
