#pragma once
// Holds the stage's droppable blocks: its direct children, in child order, each hidden at
// creation until it is dropped.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "game/core/BlockList.h"

namespace ts::game {

class BlockListCtrl : public Component {
 public:
  void OnCreate() override;
  SharedBlockList GetBlockList() const { return blockList; }
  static void Describe(TypeBuilder<BlockListCtrl>& t);

 private:
  SharedBlockList blockList;
};

}  // namespace ts::game
