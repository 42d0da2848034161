/*
 * Formats a span by dividing its tick magnitude into days, clock parts and leftover ticks, with
 * the sign written once in front.
 */
#include "game/persistence/TimeSpan.h"

#include <cstdio>

namespace ts::game {

std::string ToString(TimeSpan span) {
  // Work on the magnitude as unsigned, so that the most negative span has one too.
  const bool negative = span.ticks < 0;
  // Unsigned subtraction wraps, so Min() gives 2^63, a magnitude that a signed negation could not
  // hold.
  const std::uint64_t magnitude = negative
                                      ? std::uint64_t{0} - static_cast<std::uint64_t>(span.ticks)
                                      : static_cast<std::uint64_t>(span.ticks);
  const auto per = [](std::int64_t unit) { return static_cast<std::uint64_t>(unit); };
  const std::uint64_t days = magnitude / per(TimeSpan::TicksPerDay);
  // Each quotient counts whole units of the entire span, and the remainder drops those the larger
  // unit already shows: 93,784 seconds are 26 hours, shown as 1 day and 02.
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
    // A second has 10,000,000 ticks, hence seven digits; the zero padding keeps the place value,
    // so 50 ticks read .0000050.
    std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
    text += buffer;
  }
  return text;
}

}  // namespace ts::game
