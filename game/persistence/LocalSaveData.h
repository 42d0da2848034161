#pragma once
// The player's saved progress, stored as compact JSON under the store's key "save": members in
// field order, time spans as tick counts, e.g.
//   {"isInit":true,"playTime":0,"lastStageTime":0,"latestClearStageIndex":0,"BlockStatuses":[0,1,0,0]}
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/persistence/TimeSpan.h"

namespace ts::game {

// Status codes of LocalSaveData::BlockStatuses, one per stage number.
enum BlockStatus : std::int32_t { BLOCK_LOCKED = 0, BLOCK_OPEN = 1, BLOCK_CLEARED = 2 };

struct LocalSaveData {
  bool isInit = false;                     // initialised for a first run
  TimeSpan playTime;                       // total counted play time
  TimeSpan lastStageTime;                  // playTime when the clear time was last taken
  std::int32_t latestClearStageIndex = 0;  // stored, otherwise unused
  std::vector<std::int32_t>
      BlockStatuses;  // entry n: stage n; grows with the stage list, never shrinks

  friend bool operator==(const LocalSaveData&, const LocalSaveData&) = default;
};

// A stored text that is JSON but not a LocalSaveData: a member of the wrong type or range.
class RecordShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class Json>
void to_json(Json& j, const LocalSaveData& r) {
  j = Json::object();
  j["isInit"] = r.isInit;
  j["playTime"] = r.playTime;
  j["lastStageTime"] = r.lastStageTime;
  j["latestClearStageIndex"] = r.latestClearStageIndex;
  j["BlockStatuses"] = r.BlockStatuses;
}

// Absent members keep their zero values (an absent status list reads as an empty one); members
// of the wrong shape throw RecordShapeError naming the member. Unknown members are ignored.
// Damage of one field only is mended and said in `damaged` ("" when there is none): a play time
// that is no span (neither a tick count nor the text form) reads as zero, a status outside 0 to
// 2 as locked, a negative latestClearStageIndex or one beyond 32 bits as 0.
LocalSaveData ReadLocalSaveData(const nlohmann::json& j, std::string& damaged);
// The same, the mends unsaid.
void from_json(const nlohmann::json& j, LocalSaveData& r);

}  // namespace ts::game
