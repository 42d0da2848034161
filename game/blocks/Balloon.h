#pragma once
// A balloon sounds whenever anything starts touching it; it blocks previews through its tag.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts::game {

class Balloon : public Component {
 public:
  void OnContactBegin(const Collision& collision) override;
  static void Describe(TypeBuilder<Balloon>&) {}
};

}  // namespace ts::game
