#pragma once
// Two checks of a stage's design, played in the executable:
// - fairness: a player's finger is not a script, so the solution must still clear when every
//   drop lands a little off (press, moves and release shifted together by up to 12 pixels each
//   way, the press up to 3 frames early or late, the hold up to 3 frames shorter or longer);
// - a puzzle: dropping every block on the screen's centre line, each once the pile has come to
//   rest, must not clear it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/StagePlays.h"

namespace ts::testing {

inline constexpr int kNudgePixels = 12;
inline constexpr int kNudgeFrames = 3;

// One press of the finger: the events from a "down" to its "up".
struct Press {
  std::vector<nlohmann::json> events;
  std::int64_t Down() const { return events.front()["frame"].get<std::int64_t>(); }
  std::int64_t Up() const { return events.back()["frame"].get<std::int64_t>(); }
};

inline std::vector<Press> PressesOf(const nlohmann::json& script) {
  std::vector<Press> presses;
  for (const auto& e : script["events"]) {
    const std::string type = e["type"];
    if (type == "down") presses.push_back({});
    if (!presses.empty()) presses.back().events.push_back(e);
  }
  return presses;
}

// A uniform whole number in [-range, range] from the seeded generator (the mapping is written
// out so that a seed gives the same script with every standard library).
inline int Nudge(std::mt19937& rng, int range) {
  return static_cast<int>(rng() % static_cast<std::uint32_t>(2 * range + 1)) - range;
}

// The solution `script` with each press moved as a finger would miss it. Presses keep their
// order: one never starts before the previous one has been released.
inline nlohmann::json PerturbedScript(const nlohmann::json& script, std::uint32_t seed) {
  std::mt19937 rng(seed);
  nlohmann::json out = {{"events", nlohmann::json::array()}};
  std::int64_t lastUp = 0;
  for (const Press& p : PressesOf(script)) {
    const int dx = Nudge(rng, kNudgePixels);
    const int dy = Nudge(rng, kNudgePixels);
    const std::int64_t down =
        std::max<std::int64_t>(p.Down() + Nudge(rng, kNudgeFrames), lastUp + 1);
    const std::int64_t hold =
        std::max<std::int64_t>(p.Up() - p.Down() + Nudge(rng, kNudgeFrames), 1);
    const std::int64_t up = down + hold;
    for (const auto& e : p.events) {
      nlohmann::json m = e;
      m["x"] = e["x"].get<double>() + dx;
      m["y"] = e["y"].get<double>() + dy;
      const std::string type = e["type"];
      if (type == "down") {
        m["frame"] = down;
      } else if (type == "up") {
        m["frame"] = up;
      } else {
        // A move keeps its distance from the press, but stays within the hold.
        m["frame"] =
            std::clamp<std::int64_t>(down + (e["frame"].get<std::int64_t>() - p.Down()), down, up);
      }
      out["events"].push_back(m);
    }
    lastUp = up;
  }
  return out;
}

}  // namespace ts::testing
