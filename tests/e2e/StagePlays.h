#pragma once
// Plays shipped stages in the executable: their names from the stage list, their solution
// scripts, and the outcome of one headless play of any input script.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/Run.h"

namespace ts::testing {

// The stage scene names by stage number, as the persistent object's scene list holds them.
inline std::vector<std::string> StageList() {
  std::ifstream in(std::string(TS_CONTENT_DIR) + "/templates/Persistent.json");
  const auto j = nlohmann::json::parse(in);
  for (auto& c : j["components"])
    if (c["type"] == "SceneListData") return c["StageList"].get<std::vector<std::string>>();
  return {};
}

// Stage numbers from `first` to the last one of the list.
inline std::vector<int> StagesFrom(int first) {
  std::vector<int> stages;
  const auto list = StageList();
  for (int n = first; n < static_cast<int>(list.size()); ++n) stages.push_back(n);
  return stages;
}

inline std::string SolutionPath(int stage) {
  return std::string(TS_CONTENT_DIR) + "/solutions/" +
         StageList()[static_cast<std::size_t>(stage)] + ".json";
}

inline nlohmann::json ReadScript(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

inline std::uint64_t LastFrame(const nlohmann::json& script) {
  std::uint64_t last = 0;
  for (auto& e : script["events"])
    last = std::max<std::uint64_t>(last, e["frame"].get<std::uint64_t>());
  return last;
}

// The settle countdown takes five seconds after the last drop; a play is given six.
inline constexpr std::uint64_t kSettleFrames = 6 * 60;

struct StageOutcome {
  bool ran = false;  // the executable exited with status 0 and wrote its dump
  bool clear = false;
  bool dead = false;
  int dropped = 0;
  int blocks = 0;
  std::string output;
  bool Cleared() const { return ran && clear && !dead && dropped == blocks; }
};

inline StageOutcome OutcomeOf(const nlohmann::json& dump) {
  StageOutcome o;
  const auto* data = FindComponent(dump, "StageData");
  if (!data) return o;
  o.ran = true;
  o.clear = (*data)["isClear"].get<bool>();
  o.dead = (*data)["isDead"].get<bool>();
  o.dropped = (*data)["DropIndex"].get<int>();
  o.blocks = static_cast<int>((*data)["blockList"].size());
  return o;
}

// Plays `script` on `stage` until `frames` and reads the outcome from the last frame's dump.
inline StageOutcome PlayStage(int stage, const nlohmann::json& script, std::uint64_t frames) {
  GameRun run;
  run.dir.Write("input.json", script.dump());
  const auto r =
      run.Exec({"--headless", "--stage", std::to_string(stage), "--input", run.PathOf("input.json"),
                "--frames", std::to_string(frames), "--dump", "last:" + run.PathOf("last.json")});
  StageOutcome o;
  if (r.exitCode == 0) o = OutcomeOf(run.ReadJson("last.json"));
  o.output = r.output;
  return o;
}

}  // namespace ts::testing
