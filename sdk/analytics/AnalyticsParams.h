#pragma once
// The named values of a custom analytics event: whole numbers, floating-point numbers and
// strings, by name. Written as a JSON object (names in sorted order).
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

namespace ts {

// An int or any wider integer becomes the whole number, a float the double, text the string.
using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue, std::less<>>;

nlohmann::json ToJson(const AnalyticsParams& params);

}  // namespace ts
