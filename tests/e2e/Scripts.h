#pragma once
// Input scripts made on the spot for the end-to-end tests: a shipped solution with taps, keys
// and app events added where a test wants them.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/Run.h"

namespace ts::testing {

class ScriptBuilder {
 public:
  ScriptBuilder() : events_(nlohmann::json::array()) {}
  // Starts from a shipped solution script.
  static ScriptBuilder Solution(const std::string& stageScene) {
    std::ifstream in(std::string(TS_CONTENT_DIR) + "/solutions/" + stageScene + ".json");
    ScriptBuilder b;
    b.events_ = nlohmann::json::parse(in)["events"];
    return b;
  }
  // A press at frame and its release `frames` later, at one screen point.
  ScriptBuilder& Tap(std::uint64_t frame, float x, float y, std::uint64_t frames = 4) {
    Add({{"frame", frame}, {"type", "down"}, {"x", x}, {"y", y}});
    return Add({{"frame", frame + frames}, {"type", "up"}, {"x", x}, {"y", y}});
  }
  ScriptBuilder& Back(std::uint64_t frame) {
    return Add({{"frame", frame}, {"type", "key"}, {"key", "back"}});
  }
  ScriptBuilder& App(std::uint64_t frame, bool background) {
    return Add(
        {{"frame", frame}, {"type", "app"}, {"state", background ? "background" : "foreground"}});
  }
  ScriptBuilder& Add(nlohmann::json event) {
    events_.push_back(std::move(event));
    return *this;
  }
  // The frame of the last release (the last drop of a solution).
  std::uint64_t LastUp() const {
    std::uint64_t last = 0;
    for (const auto& e : events_)
      if (e["type"] == "up") last = std::max<std::uint64_t>(last, e["frame"].get<std::uint64_t>());
    return last;
  }
  // Writes the script, events in frame order (same frames keep their order), and returns the path.
  std::string Write(const GameRun& run, const std::string& name) const {
    nlohmann::json sorted = events_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return a["frame"].template get<std::uint64_t>() < b["frame"].template get<std::uint64_t>();
    });
    const std::string path = run.PathOf(name);
    std::ofstream(path) << nlohmann::json{{"events", sorted}}.dump(1);
    return path;
  }

 private:
  nlohmann::json events_;
};

// The frame of the first trace event `event` (with `name` when given); 0 when there is none.
inline std::uint64_t FirstTraceFrame(const std::vector<nlohmann::json>& trace,
                                     const std::string& event, const std::string& name = {}) {
  for (const auto& t : trace)
    if (t["event"] == event && (name.empty() || (t.contains("name") && t["name"] == name)))
      return t["frame"].get<std::uint64_t>();
  return 0;
}

}  // namespace ts::testing
