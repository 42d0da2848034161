/*
 * Builds the block list once, at creation; readers get the pointer itself, so a change made
 * through one is seen by all.
 */
#include "game/core/BlockListCtrl.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"

namespace ts::game {

void BlockListCtrl::Describe(TypeBuilder<BlockListCtrl>& t) {
  t.StateFn("blockList", [](const BlockListCtrl& c) { return WriteBlockList(c.blockList); });
}

void BlockListCtrl::OnCreate() {
  // Until this runs, GetBlockList returns null.
  blockList = std::make_shared<BlockList>();
  const auto children = Object().Children();  // copied: deactivation must not disturb the walk
  for (GameObject* child : children) {
    blockList->push_back(child);
    child->SetActive(false);
  }
}

}  // namespace ts::game
