#pragma once
// The overlay's "Reset progress": the saved progress starts over (first stage open, the rest
// locked, written to the file at once) and the title screen is loaded.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts::game {

class ResetSaveData : public Component {
 public:
  void Excute();
  static void Describe(TypeBuilder<ResetSaveData>& t);
};

}  // namespace ts::game
