#pragma once
#include <memory>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/core/Ref.h"

namespace ts::game {

// The stage's blocks in drop order. One list object is made by the stage's holder and shared by
// every reader, never copied.
using BlockList = std::vector<Ref<GameObject>>;
using SharedBlockList = std::shared_ptr<BlockList>;

inline int BlockCount(const SharedBlockList& list) {
  return list ? static_cast<int>(list->size()) : 0;
}

inline nlohmann::json WriteBlockList(const SharedBlockList& list) {
  if (!list) return nullptr;
  nlohmann::json a = nlohmann::json::array();
  WriteContext w;
  for (auto& b : *list) a.push_back(FieldCodec<Ref<GameObject>>::Write(b, w));
  return a;
}

}  // namespace ts::game
