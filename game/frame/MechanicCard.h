#pragma once
// A card that shows what a kind of object does, on the stage where it first matters: a picture
// and a few words over the stage before the first drop. It shows only while the stage has not
// been cleared. Its backdrop is a button over the whole screen, so the first touch belongs to the
// card (a press taken by the UI drops nothing) and its release puts the card away.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts::game {

class MechanicCard : public Component {
 public:
  void OnStart() override;
  // The backdrop's button: the card goes.
  void Dismiss();
  static void Describe(TypeBuilder<MechanicCard>& t);
};

}  // namespace ts::game
