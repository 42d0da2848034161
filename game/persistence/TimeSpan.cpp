/*
 * Turns a span of ticks into text and back. Both directions work on an unsigned magnitude and keep
 * the sign apart, so the most negative tick count, whose magnitude does not fit the signed type,
 * survives the round trip. The parser eats its view from the front through two small helpers, then
 * checks the ranges and sums the parts under an overflow guard.
 */
#include "game/persistence/TimeSpan.h"

#include <cstdio>
#include <utility>

namespace ts::game {

std::string ToString(TimeSpan span) {
  // Work on the magnitude as unsigned, so that the most negative span has one too.
  const bool negative = span.ticks < 0;
  const std::uint64_t magnitude = negative
                                      ? std::uint64_t{0} - static_cast<std::uint64_t>(span.ticks)
                                      : static_cast<std::uint64_t>(span.ticks);
  const auto per = [](std::int64_t unit) { return static_cast<std::uint64_t>(unit); };
  const std::uint64_t days = magnitude / per(TimeSpan::TicksPerDay);
  // Each part is the whole count of its unit, less what the next larger unit holds: 93,784 seconds
  // are 26 hours in all, and 26 % 24 leaves 2 beside 1 day.
  const std::uint64_t hours = magnitude / per(TimeSpan::TicksPerHour) % 24;
  const std::uint64_t minutes = magnitude / per(TimeSpan::TicksPerMinute) % 60;
  const std::uint64_t seconds = magnitude / per(TimeSpan::TicksPerSecond) % 60;
  const std::uint64_t fraction = magnitude % per(TimeSpan::TicksPerSecond);

  std::string text = negative ? "-" : "";
  char buffer[32];
  if (days > 0) {
    std::snprintf(buffer, sizeof buffer, "%llu.", static_cast<unsigned long long>(days));
    text += buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%02llu:%02llu:%02llu",
                static_cast<unsigned long long>(hours), static_cast<unsigned long long>(minutes),
                static_cast<unsigned long long>(seconds));
  text += buffer;
  if (fraction > 0) {
    std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
    text += buffer;
  }
  return text;
}

namespace {

// Digits up to the next character that is not one; false when there are none or too many.
bool Number(std::string_view& text, std::uint64_t& value, std::size_t maxDigits = 18) {
  std::size_t n = 0;
  value = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') {
    // Eighteen digits stay below 2^64, so the value cannot wrap.
    if (++n > maxDigits) return false;
    value = value * 10 + static_cast<std::uint64_t>(text[n - 1] - '0');
  }
  text.remove_prefix(n);
  return n > 0;
}

// Consumes `c` only on a match; otherwise the text stays untouched, so the caller can try optional
// parts.
bool Take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<TimeSpan> ParseTimeSpan(std::string_view text) {
  const bool negative = Take(text, '-');
  std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (!Number(text, hours)) return std::nullopt;
  bool withDays = false;
  if (Take(text, '.')) {  // that was the day count
    days = hours;
    withDays = true;
    if (!Number(text, hours)) return std::nullopt;
  }
  if (!Take(text, ':') || !Number(text, minutes) || !Take(text, ':') || !Number(text, seconds))
    return std::nullopt;
  if (Take(text, '.')) {
    const std::size_t before = text.size();
    if (!Number(text, fraction, 7)) return std::nullopt;
    // Scales to ticks by the digits read, leading zeros included: "05" is 5 from two digits, and
    // five more factors of ten give 500,000.
    for (std::size_t digits = before - text.size(); digits < 7; ++digits) fraction *= 10;
  }
  // Without a day count the hours may pass 24: "30:00:00" is accepted and prints as "1.06:00:00".
  if (!text.empty() || minutes >= 60 || seconds >= 60 || (withDays && hours >= 24))
    return std::nullopt;
  // In unsigned arithmetic, checked against the magnitude of the most negative span.
  const auto per = [](std::int64_t unit) { return static_cast<std::uint64_t>(unit); };
  const std::uint64_t limit = std::uint64_t{1} << 63;
  std::uint64_t ticks = 0;
  for (const auto& [count, unit] :
       {std::pair{days, per(TimeSpan::TicksPerDay)}, std::pair{hours, per(TimeSpan::TicksPerHour)},
        std::pair{minutes, per(TimeSpan::TicksPerMinute)},
        std::pair{seconds, per(TimeSpan::TicksPerSecond)}, std::pair{fraction, std::uint64_t{1}}}) {
    // Dividing the room left finds an overflow before the multiplication could wrap; `ticks` never
    // exceeds `limit`, so the subtraction cannot wrap either.
    if (count > (limit - ticks) / unit) return std::nullopt;
    ticks += count * unit;
  }
  // A magnitude of 2^63 exists only on the negative side.
  if (!negative && ticks == limit) return std::nullopt;
  return TimeSpan{negative ? static_cast<std::int64_t>(std::uint64_t{0} - ticks)
                           : static_cast<std::int64_t>(ticks)};
}

}  // namespace ts::game
