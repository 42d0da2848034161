#include "game/persistence/LocalSaveData.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace ts::game {
namespace {

[[noreturn]] void Wrong(const char* member, const char* expected, const nlohmann::json& got) {
  throw RecordShapeError(std::string("member \"") + member + "\" is not " + expected + ": " +
                         JsonExcerpt(got));
}

bool IsInt32(const nlohmann::json& j) {
  if (!j.is_number_integer()) return false;
  if (j.is_number_unsigned())
    return j.get<std::uint64_t>() <=
           static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  const auto v = j.get<std::int64_t>();
  return v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

void from_json(const nlohmann::json& j, LocalSaveData& r) {
  if (!j.is_object()) throw RecordShapeError("not a JSON object: " + JsonExcerpt(j));
  r = LocalSaveData{};
  if (auto it = j.find("isInit"); it != j.end()) {
    if (!it->is_boolean()) Wrong("isInit", "true or false", *it);
    r.isInit = it->get<bool>();
  }
  for (auto [name, span] :
       {std::pair{"playTime", &r.playTime}, std::pair{"lastStageTime", &r.lastStageTime}}) {
    if (auto it = j.find(name); it != j.end()) {
      try {
        from_json(*it, *span);
      } catch (const std::invalid_argument&) {
        Wrong(name, "a tick count", *it);
      }
    }
  }
  if (auto it = j.find("latestClearStageIndex"); it != j.end()) {
    if (!IsInt32(*it)) Wrong("latestClearStageIndex", "a 32-bit integer", *it);
    r.latestClearStageIndex = it->get<std::int32_t>();
  }
  if (auto it = j.find("BlockStatuses"); it != j.end()) {
    if (!it->is_array()) Wrong("BlockStatuses", "a list of 32-bit integers", *it);
    for (const auto& status : *it) {
      if (!IsInt32(status)) Wrong("BlockStatuses", "a list of 32-bit integers", *it);
      r.BlockStatuses.push_back(status.get<std::int32_t>());
    }
  }
}

}  // namespace ts::game
