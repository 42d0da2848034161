#pragma once
// Holds the stage's droppable blocks: its direct children, in child order, each hidden at
// creation until it is dropped.
#include "engine/assets/Registry.h"
#include "game/core/BlockList.h"

namespace ts::game {

class BlockListCtrl : public Component {
 public:
  void OnCreate() override;
  SharedBlockList GetBlockList() const { return blockList; }
  static void Describe(TypeBuilder<BlockListCtrl>& t) {
    t.StateFn("blockList", [](const BlockListCtrl& c) { return WriteBlockList(c.blockList); });
  }

 private:
  SharedBlockList blockList;
};

}  // namespace ts::game
