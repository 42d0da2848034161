/*
 * Recomputes the count each frame but touches the texts only when it has changed.
 */
#include "game/frame/BlocksLeftText.h"

#include "engine/assets/Registry.h"
#include "game/core/BlockList.h"
#include "game/core/StageData.h"
#include "game/frame/UITexts.h"

namespace ts::game {

void BlocksLeftText::Describe(TypeBuilder<BlocksLeftText>& t) {
  t.Field("format", &BlocksLeftText::format).State("shownCount", &BlocksLeftText::shownCount);
}

void BlocksLeftText::OnFrame() {
  const StageData* data = StageData::instance();
  if (!data || !data->blockList) return;
  const std::int32_t left = BlockCount(data->blockList) - data->DropIndex;
  // With 10 blocks and a DropIndex of 3, left is 7; shownCount starts at -1, so even a first count
  // of 0 gets written.
  if (left == shownCount) return;
  shownCount = left;
  SetTexts(Object(), WithNumber(format, left));
}

}  // namespace ts::game
