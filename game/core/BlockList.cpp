/*
 * Writes the block list as a JSON array in list order; a list that holds no blocks gives [], not
 * null.
 */
#include "game/core/BlockList.h"

#include "engine/assets/FieldCodec.h"

namespace ts::game {

nlohmann::json WriteBlockList(const SharedBlockList& list) {
  if (!list) return nullptr;
  nlohmann::json a = nlohmann::json::array();
  WriteContext w;
  for (auto& b : *list) a.push_back(FieldCodec<Ref<GameObject>>::Write(b, w));
  return a;
}

}  // namespace ts::game
