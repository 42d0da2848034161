/*
 * Checks the text and JSON forms of a tick-based time span in both directions. One table of ticks
 * and text drives both a formatting and a parsing test, so each row has to survive the trip either
 * way. A second table holds looser text that still parses and text that is refused. JSON writes a
 * span as a bare tick count but also reads quoted text; a refusal is an empty optional from the
 * parser and std::invalid_argument from JSON.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/persistence/TimeSpan.h"

namespace ts::testing {
namespace {

using game::TimeSpan;

struct TextCase {
  const char* what;
  std::int64_t ticks;
  const char* text;
};

constexpr std::int64_t kSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t kDay = TimeSpan::TicksPerDay;

class TimeSpanText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TimeSpanText, ReadsAsTheLogShowsIt) {
  EXPECT_EQ(game::ToString(TimeSpan::FromTicks(GetParam().ticks)), GetParam().text);
}

TEST_P(TimeSpanText, ParsesBackFromThatText) {
  EXPECT_EQ(game::ParseTimeSpan(GetParam().text), TimeSpan::FromTicks(GetParam().ticks));
  const auto quoted = nlohmann::json(GetParam().text);
  EXPECT_EQ(quoted.get<TimeSpan>().ticks, GetParam().ticks) << "a span stored as text";
}

// Ten million ticks make a second, so a short fraction is filled up to seven digits: 10.54 s gives
// 105,400,000. Hours may pass 23 when no day part precedes them, hence 36:00:00 parses and
// 1.24:00:00 does not. The text ending in .4775808 is one tick above the largest value; with a
// minus sign it is the smallest and parses.
TEST(TimeSpanText, ParsesLenientFormsAndRefusesWhatIsNoSpan) {
  const struct {
    const char* text;
    std::optional<std::int64_t> ticks;
  } cases[] = {
      {"00:00:10.5400000", 105'400'000},
      {"00:00:10.54", 105'400'000},
      {"0:1:30", 90 * kSecond},
      {"36:00:00", 36 * TimeSpan::TicksPerHour},
      {"-0:00:00.0000001", -1},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"10", std::nullopt},
      {"00:01", std::nullopt},
      {"00:60:00", std::nullopt},
      {"00:00:60", std::nullopt},
      {"1.24:00:00", std::nullopt},
      {"00:00:00.12345678", std::nullopt},
      {"00:00:00.", std::nullopt},
      {" 00:00:01", std::nullopt},
      {"00:00:01 ", std::nullopt},
      {"+00:00:01", std::nullopt},
      {"10675199.02:48:05.4775808", std::nullopt},
      {"99999999999999999999:00:00", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = game::ParseTimeSpan(c.text);
    EXPECT_EQ(parsed.has_value(), c.ticks.has_value()) << "'" << c.text << "'";
    if (parsed && c.ticks) {
      EXPECT_EQ(parsed->ticks, *c.ticks) << c.text;
    }
  }
}

// A fraction is written with all seven digits or left out: 5 s and 16 ms are 50,160,000 ticks,
// shown as 00:00:05.0160000. The smallest value has no positive counterpart in 64 bits, so code
// that simply negates the ticks would overflow on that row.
INSTANTIATE_TEST_SUITE_P(
    Forms, TimeSpanText,
    ::testing::Values(
        TextCase{"zero", 0, "00:00:00"}, TextCase{"a minute and a half", 90 * kSecond, "00:01:30"},
        TextCase{"just under a day", kDay - kSecond, "23:59:59"},
        TextCase{"whole days", 2 * kDay + 3 * TimeSpan::TicksPerHour + 4 * kSecond, "2.03:00:04"},
        TextCase{"one tick", 1, "00:00:00.0000001"},
        TextCase{"a fraction", 16 * TimeSpan::TicksPerMillisecond + 5 * kSecond,
                 "00:00:05.0160000"},
        TextCase{"days and a fraction", kDay + kSecond / 2, "1.00:00:00.5000000"},
        TextCase{"negative", -90 * kSecond, "-00:01:30"},
        TextCase{"negative with days and fraction", -(kDay + 1), "-1.00:00:00.0000001"},
        TextCase{"largest", std::numeric_limits<std::int64_t>::max(), "10675199.02:48:05.4775807"},
        TextCase{"smallest", std::numeric_limits<std::int64_t>::min(),
                 "-10675199.02:48:05.4775808"}),
    [](const auto& info) {
      // GoogleTest wants letters, digits and underscores here, so "a fraction" becomes a_fraction.
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(TimeSpanJson, IsTheTickCountAndReadsBackExactly) {
  for (std::int64_t ticks :
       {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{166'667},
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    const nlohmann::json j = TimeSpan::FromTicks(ticks);
    EXPECT_EQ(j.dump(), std::to_string(ticks));
    EXPECT_EQ(nlohmann::json::parse(j.dump()).get<TimeSpan>().ticks, ticks);
  }
}

TEST(TimeSpanJson, RejectsWhatIsNotATickCount) {
  // The last number is 2^64 - 1, which a signed 64-bit tick count cannot hold.
  for (const char* text :
       {"\"00:01\"", "\"later\"", "1.5", "true", "null", "[1]", "18446744073709551615"}) {
    EXPECT_THROW(nlohmann::json::parse(text).get<TimeSpan>(), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace ts::testing
