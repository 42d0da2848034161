#pragma once
// Shows the number of the stage being played ("STAGE 12") in the UI texts of its object and of
// the objects below it (an outline or shadow copy under the lettering takes the same text).
#include <string>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts::game {

class StageNumberText : public Component {
 public:
  std::string format = "STAGE {0}";  // {0} takes the stage number

  void OnStart() override;
  static void Describe(TypeBuilder<StageNumberText>& t);

 private:
  std::string shown;  // the text last written
};

}  // namespace ts::game
