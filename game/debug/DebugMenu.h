#pragma once
// The root of the debug overlay: it survives every later scene load.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts::game {

class DebugMenu : public Component {
 public:
  void OnCreate() override;
  static void Describe(TypeBuilder<DebugMenu>&) {}
};

}  // namespace ts::game
