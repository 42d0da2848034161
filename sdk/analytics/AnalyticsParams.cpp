#include "sdk/analytics/AnalyticsParams.h"

#include <nlohmann/json.hpp>

namespace ts {

nlohmann::json ToJson(const AnalyticsParams& params) {
  nlohmann::json out = nlohmann::json::object();
  // A plain pair, not a structured binding: clang before 16 cannot capture a binding.
  for (const auto& entry : params) {
    const auto& name = entry.first;
    std::visit([&out, &name](const auto& v) { out[name] = v; }, entry.second);
  }
  return out;
}

}  // namespace ts
