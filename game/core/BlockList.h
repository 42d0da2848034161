#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ts::game {

// The stage's blocks in drop order. One list object is made by the stage's holder and shared by
// every reader, never copied.
using BlockList = std::vector<Ref<GameObject>>;
using SharedBlockList = std::shared_ptr<BlockList>;

inline int BlockCount(const SharedBlockList& list) {
  return list ? static_cast<int>(list->size()) : 0;
}

// The list for dumps: the blocks' object paths, or null without a list.
nlohmann::json WriteBlockList(const SharedBlockList& list);

}  // namespace ts::game
