#pragma once
// A save made while the game had fewer stages keeps a shorter status list. Read against a longer
// stage list, it grows: the new stages come locked, and the first of them opens when the last
// old stage was cleared, so that the road onwards stays as open as it was. A longer list is never
// shrunk; the file takes the new length with the next save.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ts::game {

// Grows `statuses` (entry n: stage n) to `stageSlots` entries; true when it changed.
bool GrowStatusesToStageList(std::vector<std::int32_t>& statuses, std::size_t stageSlots);

}  // namespace ts::game
