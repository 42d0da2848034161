#pragma once
// A signed span of time counted in 100-nanosecond ticks: the play times of the saved progress
// and the clear times of the log. Its text form is [-][d.]hh:mm:ss[.fffffff].
#include <compare>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/JsonText.h"

namespace ts::game {

struct TimeSpan {
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  std::int64_t ticks = 0;

  // One maker a unit, as the save's span type has; the game itself makes spans of milliseconds.
  static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan{t}; }
  static constexpr TimeSpan FromMilliseconds(std::int64_t ms) {
    return TimeSpan{ms * TicksPerMillisecond};
  }
  static constexpr TimeSpan FromSeconds(std::int64_t s) { return TimeSpan{s * TicksPerSecond}; }

  // Sums and differences stop at the ends of the tick range instead of wrapping: any stored
  // pair of spans, however far apart, gives a usable span.
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.ticks, b.ticks, &sum)) return b.ticks > 0 ? Max() : Min();
    return TimeSpan{sum};
  }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a.ticks, b.ticks, &difference)) return b.ticks < 0 ? Max() : Min();
    return TimeSpan{difference};
  }
  static constexpr TimeSpan Max() { return TimeSpan{std::numeric_limits<std::int64_t>::max()}; }
  static constexpr TimeSpan Min() { return TimeSpan{std::numeric_limits<std::int64_t>::min()}; }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
};

// "00:00:00", "-00:00:01.5000000", "1.02:03:04" ...: the day count and its point only with whole
// days, the seven fraction digits only when the fraction is not zero.
std::string ToString(TimeSpan span);

// The text form back, leniently: [-][d.]h:m:s[.f], with minutes and seconds below 60, hours
// below 24 after a day count, one to seven fraction digits; none when it is not such a span or
// lies beyond the tick range.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

// JSON form: the tick count as an integer, so that a stored span reads back exactly.
template <class Json>
void to_json(Json& j, const TimeSpan& span) {
  j = span.ticks;
}

// Accepts an integer in the 64-bit signed range, the form written, and a span in the text form
// (ParseTimeSpan), which the save's span type may also have been stored as; anything else is
// not a span.
template <class Json>
void from_json(const Json& j, TimeSpan& span) {
  if (j.is_string()) {
    if (const auto parsed = ParseTimeSpan(j.template get_ref<const std::string&>())) {
      span = *parsed;
      return;
    }
    throw std::invalid_argument("expected a tick count or a span, got " + JsonExcerpt(j));
  }
  const bool fits = j.is_number_integer() &&
                    (!j.is_number_unsigned() ||
                     j.template get<std::uint64_t>() <=
                         static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
  if (!fits)
    throw std::invalid_argument("expected a tick count (an integer), got " + JsonExcerpt(j));
  span.ticks = j.template get<std::int64_t>();
}

}  // namespace ts::game
