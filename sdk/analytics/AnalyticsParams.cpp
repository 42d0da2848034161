#include "sdk/analytics/AnalyticsParams.h"

#include <nlohmann/json.hpp>

namespace ts {

nlohmann::json ToJson(const AnalyticsParams& params) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, value] : params)
    std::visit([&out, &name](const auto& v) { out[name] = v; }, value);
  return out;
}

}  // namespace ts
