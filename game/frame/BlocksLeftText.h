#pragma once
// Shows how many blocks are still to be dropped ("3 LEFT") in the UI texts of its object and of
// the objects below it, from the stage's drop count.
#include <cstdint>
#include <string>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts::game {

class BlocksLeftText : public Component {
 public:
  std::string format = "{0} LEFT";  // {0} takes the number of blocks left

  void OnFrame() override;
  static void Describe(TypeBuilder<BlocksLeftText>& t);

 private:
  std::int32_t shownCount = -1;  // the count last written
};

}  // namespace ts::game
