#pragma once
// The stage's fail region: a collider with the checked tag that enters it fails the stage and
// leaves play (deactivated, not destroyed).
#include <string>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts::game {

class DeadArea : public Component {
 public:
  std::string checkBlockTag;

  void OnTriggerEnter(Collider& other) override;
  static void Describe(TypeBuilder<DeadArea>& t);
};

}  // namespace ts::game
