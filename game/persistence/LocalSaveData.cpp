#include "game/persistence/LocalSaveData.h"

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace ts::game {
namespace {

[[noreturn]] void Wrong(const char* member, const char* expected, const nlohmann::json& got) {
  throw RecordShapeError(std::string("member \"") + member + "\" is not " + expected + ": " +
                         JsonExcerpt(got));
}

// Any integer, kept within the 32-bit range: one beyond it is out of range like any other
// value no save writes, which RepairFields finds.
std::int32_t SaturatedInt32(const nlohmann::json& j) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  if (j.is_number_unsigned())
    return j.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax) ? kMax : j.get<std::int32_t>();
  const auto v = j.get<std::int64_t>();
  return v < kMin ? kMin : v > kMax ? kMax : static_cast<std::int32_t>(v);
}

// Values of the right type that no save writes are damage of their field only (see
// ReadLocalSaveData).
void RepairFields(LocalSaveData& r, const std::function<void(const std::string&)>& note) {
  for (std::size_t n = 0; n < r.BlockStatuses.size(); ++n) {
    const std::int32_t s = r.BlockStatuses[n];
    if (s == BLOCK_LOCKED || s == BLOCK_OPEN || s == BLOCK_CLEARED) continue;
    note("the status of stage " + std::to_string(n) + " is " + std::to_string(s) +
         ", not 0, 1 or 2; it is locked");
    r.BlockStatuses[n] = BLOCK_LOCKED;
  }
  // The largest value stands for any beyond 32 bits (see SaturatedInt32).
  if (r.latestClearStageIndex < 0 ||
      r.latestClearStageIndex == std::numeric_limits<std::int32_t>::max()) {
    note("latestClearStageIndex is out of range; it is 0");
    r.latestClearStageIndex = 0;
  }
}

}  // namespace

LocalSaveData ReadLocalSaveData(const nlohmann::json& j, std::string& damaged) {
  if (!j.is_object()) throw RecordShapeError("not a JSON object: " + JsonExcerpt(j));
  damaged.clear();
  const auto note = [&](const std::string& what) {
    damaged += (damaged.empty() ? "" : "; ") + what;
  };
  LocalSaveData r;
  if (auto it = j.find("isInit"); it != j.end()) {
    if (!it->is_boolean()) Wrong("isInit", "true or false", *it);
    r.isInit = it->get<bool>();
  }
  // Only log lines and clear times depend on the spans: one that cannot be read starts over
  // alone, and the statuses are never lost over it.
  for (auto [name, span] :
       {std::pair{"playTime", &r.playTime}, std::pair{"lastStageTime", &r.lastStageTime}}) {
    if (auto it = j.find(name); it != j.end()) {
      try {
        from_json(*it, *span);
      } catch (const std::invalid_argument&) {
        note(std::string(name) + " is not a span: " + JsonExcerpt(*it) + "; it is 00:00:00");
        *span = TimeSpan{};
      }
    }
  }
  if (auto it = j.find("latestClearStageIndex"); it != j.end()) {
    if (!it->is_number_integer()) Wrong("latestClearStageIndex", "an integer", *it);
    r.latestClearStageIndex = SaturatedInt32(*it);
  }
  if (auto it = j.find("BlockStatuses"); it != j.end()) {
    if (!it->is_array()) Wrong("BlockStatuses", "a list of integers", *it);
    for (const auto& status : *it) {
      if (!status.is_number_integer()) Wrong("BlockStatuses", "a list of integers", *it);
      r.BlockStatuses.push_back(SaturatedInt32(status));
    }
  }
  RepairFields(r, note);
  return r;
}

void from_json(const nlohmann::json& j, LocalSaveData& r) {
  std::string damaged;
  r = ReadLocalSaveData(j, damaged);
}

}  // namespace ts::game
