#pragma once
// The stage's fail region: a collider with the checked tag that enters it fails the stage and
// leaves play (deactivated, not destroyed).
#include <string>

#include "engine/assets/Registry.h"

namespace ts::game {

class DeadArea : public Component {
 public:
  std::string checkBlockTag;

  void OnTriggerEnter(Collider& other) override;
  static void Describe(TypeBuilder<DeadArea>& t) {
    t.Field("checkBlockTag", &DeadArea::checkBlockTag);
  }
};

}  // namespace ts::game
